; The common library: the macros that everyday programs expect and the
; interpreter does not build in. Load it with (load "common").
;
;   (incf place [delta])  (decf place [delta])
;   (push item place)  (pop place)  (pushnew item place [:test f] [:key f])
;   (with-open-file (stream name option...) form...)
;   (with-output-to-string (stream) form...)
;   (with-input-from-string (stream string [start [end]]) form...)
;   (multiple-value-bind (var...) form form...)
;   (multiple-value-list form)
;
; The place macros work on every place SETF knows (variables, CAR, AREF,
; GETHASH, GET, GETF, structure accessors, macros that expand to places, ...)
; and evaluate each subform of the place once, left to right.

; A place whose argument forms are bound to fresh variables, as
; (bindings . simple-place): reading the simple place, and storing into it with
; SETF, evaluate no subform of the original place again. The inner place of
; GETF is itself made simple, since SETF may store a new list into it.
(defun %simple-place (place)
  (if (atom place)
      (cons nil place)
      (let ((expansion (macroexpand place)))
        (if (eq expansion place)
            (%simple-call place)
            (%simple-place expansion)))))

(defun %simple-call (place)
  (let ((forms (cdr place))
        (bindings nil)
        (args nil))
    (when (and (eq (car place) 'getf) (consp forms))
      (let ((inner (%simple-place (car forms))))
        (setq bindings (reverse (car inner)))
        (setq args (list (cdr inner)))
        (setq forms (cdr forms))))
    (dolist (form forms)
      (if (constantp form)
          (setq args (cons form args))
          (let ((var (gensym)))
            (setq bindings (cons (list var form) bindings))
            (setq args (cons var args)))))
    (cons (nreverse bindings) (cons (car place) (nreverse args)))))

; The form that binds `first` (evaluated before the place's subforms), then the
; subforms of the place, and evaluates what `build` makes of the simple place.
(defun %place-update (place build &optional first)
  (let* ((simple (%simple-place place))
         (bindings (append first (car simple)))
         (form (funcall build (cdr simple))))
    (if bindings (list 'let* bindings form) form)))

(defmacro incf (place &optional (delta 1))
  (%place-update place (lambda (p) `(setf ,p (+ ,p ,delta)))))

(defmacro decf (place &optional (delta 1))
  (%place-update place (lambda (p) `(setf ,p (- ,p ,delta)))))

(defmacro push (item place)
  (let ((var (gensym)))
    (%place-update place (lambda (p) `(setf ,p (cons ,var ,p))) (list (list var item)))))

(defmacro pop (place)
  (%place-update place (lambda (p) `(prog1 (car ,p) (setf ,p (cdr ,p))))))

; The keyword options are those of ADJOIN (:TEST, :TEST-NOT, :KEY).
(defmacro pushnew (item place &rest options)
  (let ((var (gensym)))
    (%place-update place
                   (lambda (p) `(setf ,p (adjoin ,var ,p ,@options)))
                   (list (list var item)))))

; The stream is closed however the body is left; OPEN's options follow the
; name. A stream that OPEN could not make (NIL) is not closed.
(defmacro with-open-file (spec &rest body)
  (let ((stream (gensym)))
    `(let* ((,stream (open ,@(cdr spec)))
            (,(car spec) ,stream))
       (unwind-protect (progn ,@body)
         (if ,stream (close ,stream))))))

(defmacro with-output-to-string (spec &rest body)
  (let ((stream (gensym)))
    `(let* ((,stream (make-string-output-stream))
            (,(car spec) ,stream))
       ,@body
       (get-output-stream-string ,stream))))

(defmacro with-input-from-string (spec &rest body)
  `(let ((,(car spec) (make-string-input-stream ,@(cdr spec))))
     ,@body))

; Missing values bind NIL; values beyond the variables are dropped.
(defmacro multiple-value-bind (vars form &rest body)
  `(multiple-value-call (lambda (&optional ,@vars &rest ,(gensym)) ,@body) ,form))

(defmacro multiple-value-list (form)
  `(multiple-value-call #'list ,form))

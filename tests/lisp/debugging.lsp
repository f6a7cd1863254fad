; ERROR, CERROR, the evaluation and application hooks, BAKTRACE.

; ERROR and CERROR format their messages
(check-error (error "x") "x")
(check-error (error "bad ~A and ~S" 'thing "text") "bad THING and \"text\"")
(check-error (error 'x) "bad argument type - X")
(check-error (error) "too few arguments")
(check-error (cerror "use ~A" "bad ~A" 5) "bad 5")
(check-error (cerror "go on" 5) "bad argument type - 5")

; EVALHOOK: the hook sees the subforms of the form, not the form itself
(setq seen nil)
(defun record-hook (form env)
  (setq seen (cons form seen))
  (evalhook form #'record-hook nil env))
(check (evalhook '(+ 1 (* 2 3)) #'record-hook nil nil) 7)
(check seen '(3 2 (* 2 3) 1))
(check (evalhook '(+ 1 2) nil nil nil) 3)
; With no environment the form is evaluated globally
(check-error (let ((x 5)) (evalhook 'x nil nil nil)) "unbound variable - X")
(check (let ((x 5)) (evalhook 'x nil nil (cons (list (list (cons 'x 7))) nil))) 7)
(check-error (evalhook 'x nil nil 7) "bad argument type - 7")
; A hook that returns its form unevaluated
(check (evalhook '(list 1 (car '(2))) (lambda (f e) f) nil nil) '(1 (car '(2))))

; APPLYHOOK applies without consulting the hook; inside, the hooks are bound
(check (applyhook #'+ '(1 2) nil nil) 3)
(setq applied nil)
(defun note-apply (f args) (setq applied (cons args applied)) (apply f args))
(check (applyhook (lambda (x) (list x (+ x 1))) '(4) nil #'note-apply) '(4 5))
; the lambda itself is applied unhooked; the calls inside it are hooked
(check applied '((4 5) (4 1)))
(check (list *evalhook* *applyhook*) '(nil nil))

; BAKTRACE writes the call frames on *ERROR-OUTPUT*
(defun frames-of (n)
  (let ((s (make-string-output-stream)))
    (let ((*error-output* s)) (baktrace n))
    (get-output-stream-string s)))
(check (frames-of 0) "")
(check-error (baktrace 'x) "bad argument type - X")
(defun traced-call (a) (frames-of 2))
(check (let ((text (traced-call 'arg)))
         (list (char text 0) (char text 1)))
       '(#\F #\u))

; Walks over circular lists end (in an error or an answer), dropped data gives
; its node segments back, and *FLOAT-FORMAT* with oversized fields.

(defun circular (&rest items)
  (let ((list (append items nil)))
    (rplacd (last list) list)
    list))

; Property lists: every walk signals instead of going round for ever
(setq ring (circular 'a 1 'b 2))
(setf (symbol-plist 'ringed) ring)
(check-error (get 'ringed 'c) "circular list")
(check-error (getf ring 'c) "circular list")
(check-error (putprop 'ringed 3 'c) "circular list")
(check-error (remprop 'ringed 'c) "circular list")
(check-error (setf (getf ring 'c) 3) "circular list")
(check (get 'ringed 'b) 2)
(check (getf (circular 'a 1 'b) 'b) 'a)
(setf (symbol-plist 'ringed) nil)

; Membership in a circular key list, feature list or trace list has an answer
(check (eval `(case 4 (,(circular 1 2 3) 'in) (t 'out))) 'out)
(check (eval `(case 3 (,(circular 1 2 3) 'in) (t 'out))) 'in)
(check (let ((*features* (circular :one :two)))
         (read (make-string-input-stream "(#+:two 2 #+:three 3 #-:one -1)")))
       '(2))
(defun traced-one (x) x)
(check (let ((*tracelist* (circular 'other)))
         (list (traced-one 5) (eq (trace other) *tracelist*)))
       '(5 t))
(check-error (let ((*tracelist* (circular 'a 'b))) (untrace c)) "circular list")

; EQUAL of two circular lists ends
(check-error (equal (circular 1 2) (circular 1 2)) "circular list")
(check (equal (circular 1 2) (circular 1 3)) nil)

; Nodes of dropped data go back to the system heap at the next collection
(defun node-total () (let ((total 0))
                       (let ((*gc-hook* (lambda (all free) (setq total all))))
                         (gc))
                       total))
(defun make-garbage (n) (let (r) (dotimes (i n r) (setq r (cons i r)))))
(check (let ((old (alloc 1000)))
         (setq kept (make-garbage 15000))
         (let ((full (node-total)))
           (setq kept nil)
           (prog1 (< (node-total) (- full 10000))
                  (alloc old))))
       t)

; A width or precision beyond an int prints as a large one does: cut to the
; printer's 100 characters, never as nothing
(defun float-text (format)
  (let ((*float-format* format) (s (make-string-output-stream)))
    (prin1 1.5 s)
    (get-output-stream-string s)))
(check (float-text "%8.3f") "   1.500")
(check (float-text "%.99999999999f") (float-text "%.300f"))
(check (length (float-text "%.99999999999f")) 100)
(check (string-right-trim " " (float-text "%-99999999999.1f")) "1.5")
(check (length (float-text "%2147483648f")) 100)
(check (string-trim " " (float-text "%2147483648f")) "")
(check (float-text "%99999999999999999999e") (float-text "%1000e"))

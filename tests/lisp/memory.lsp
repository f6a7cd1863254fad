; The collector's primitives, TYPE-OF and the shared small fixnums.

; ALLOC limits its settings and returns the previous node segment size
(check (alloc 500) 2000)
(check (alloc 50000) 1000)
(check (alloc -5) 41665)
(check (alloc 2000 500 0) 41665)
(check (alloc 1000) 2000)
(check (expand 3) 3)
(check (expand 0) 0)
(check-error (alloc 'x) "bad argument type - X")
(check-error (alloc) "too few arguments")
(check-error (expand 1 2) "too many arguments")
(check (gc) nil)

; *GC-HOOK* receives the two node counts and runs with itself bound to NIL,
; so a collection inside the hook does not call it again
(defun counting-hook (total free)
  (setq hook-calls (+ hook-calls 1))
  (setq hook-args (list (integerp total) (integerp free) *gc-hook*))
  (gc))
(check (progn (setq hook-calls 0)
              (setq *gc-hook* 'counting-hook)
              (gc)
              (setq *gc-hook* nil)
              hook-calls)
       1)
(check hook-args '(t t nil))

; *GC-FLAG* makes a collection report on *DEBUG-IO*
(check (let ((s (make-string-output-stream)))
         (let ((*debug-io* s) (*gc-flag* t)) (gc))
         (list (read-char s) (read-char s) (read-char s) (read-char s)))
       '(#\[ #\Space #\g #\c))

; Long lists survive collections intact
(defun build (n acc) (if (= n 0) acc (build (- n 1) (cons n acc))))
(setq long (build 50 nil))
(gc)
(check (car long) 1)

; TYPE-OF
(check (list (type-of nil) (type-of 'a) (type-of 1) (type-of 1.5) (type-of "s")
             (type-of '(1)) (type-of #\a) (type-of #'car) (type-of #'quote))
       '(list symbol fixnum flonum string cons character subr fsubr))
(check (list (type-of (lambda ())) (type-of (make-string-output-stream))
             (type-of *standard-output*) (type-of 1/2) (type-of #c(1 2)) (type-of #(1))
             (type-of (find-package "USER")))
       '(closure unnamed-stream file-stream ratio complex array package))
(check-error (type-of) "too few arguments")
(check-error (type-of 1 2) "too many arguments")

; Small fixnums are shared nodes; others are made afresh
(check (list (eq 100 100) (eq 254 254) (eq (+ 200 55) 255) (eq (- 0 128) -128)) '(t t nil nil))

; Storing a freshly made value into a body: the body may move while the value
; is made (under GC torture it always does), and the store must land in the
; body's new place. RANDOM stores each new seed into its state.
(setq kept-strings nil)
(dotimes (i 300)
  (format nil "garbage ~a" i)
  (setq kept-strings (cons (format nil "kept string ~a" i) kept-strings)))
(check (let ((state (make-random-state t)))
         (dotimes (i 1000) (random 100 state))
         (list (every #'(lambda (s) (string= (subseq s 0 12) "kept string ")) kept-strings)
               (< -1 (random 100 state) 100)))
       '(t t))

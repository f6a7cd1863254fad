; Bad input never crashes the interpreter: each case ends in a clear error and
; the interpreter goes on.

(defun read-text (text) (read (make-string-input-stream text)))
(defun repeated (n c)
  (let ((s (make-string-output-stream)))
    (dotimes (i n) (write-char c s))
    (get-output-stream-string s)))

; Unbalanced and stray parentheses
(check-error (read-text "(a (b c)") "EOF reached before expression end")
(check-error (read-text ")") "misplaced close paren")
(check-error (read-text "\"no end") "EOF reached before expression end")
(check-error (read-text "#(1 2") "EOF reached before expression end")

; Runaway recursion, with and without arguments piling up
(defun forever (n) (+ 1 (forever n)))
(check-error (forever 1) "evaluation stack overflow")
(defun wide (n) (list n n n n n n n n n n n n n n n n (wide n)))
(check-error (wide 1) "argument stack overflow")

; The interpreter is still well after all of this
(check (+ 1 2) 3)

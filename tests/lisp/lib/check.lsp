; The checking library of the Lisp suites.
;   (check FORM EXPECTED)     FORM's value must be EQUAL to the value of EXPECTED.
;   (check-error FORM LINE)   FORM must fail, and its error line must read "error: LINE",
;                             for example (check-error (car 1) "bad argument type - 1").
; An error inside FORM never stops the suite; report.lsp prints the closing line.

(setq *checks-passed* 0)
(setq *checks-failed* 0)

(defun check-pass () (setq *checks-passed* (1+ *checks-passed*)) t)

(defun check-fail (form got expected)
  (setq *checks-failed* (1+ *checks-failed*))
  (princ "FAIL: ") (prin1 form)
  (princ " gave ") (prin1 got)
  (princ ", expected ") (prin1 expected)
  (terpri)
  nil)

(defun check-compare (form got expected)
  (if (equal got expected) (check-pass) (check-fail form got expected)))

(defun check-value (form result expected)
  (if result
      (check-compare form (car result) expected)
      (check-fail form 'error expected)))

(defmacro check (form expected)
  `(check-value ',form (errset ,form nil) ,expected))

(defun error-line (line)
  (let ((s (make-string-output-stream)))
    (princ "error: " s) (princ line s) (terpri s)
    (get-output-stream-string s)))

(defmacro check-error (form line)
  `(check-compare ',form
                  (let ((*error-output* (make-string-output-stream)))
                    (if (errset ,form t) "no error" (get-output-stream-string *error-output*)))
                  (error-line ,line)))

(defun report ()
  (princ *checks-passed*) (princ " passed, ")
  (princ *checks-failed*) (princ " failed")
  (terpri))

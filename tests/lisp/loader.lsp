; LOAD: the search path, the .lsp default, messages, printing, errors and
; transfers leaving a load, and the restored *PACKAGE*.
; The fixtures directory (tests/lisp/fixtures) is on the search path (KOPATH).

(setq user-package *package*)

(defun output-of (function)
  (let ((s (make-string-output-stream)))
    (funcall function s)
    (get-output-stream-string s)))

; Found on the search path, with ".lsp" added when the name has no extension.
(check (load "load-basic" :verbose nil) t)
(check *loaded-value* 42)
(check (loaded-double 4) 8)
(setq *loaded-value* 0)
(check (load "load-basic.lsp" :verbose nil) t)
(check *loaded-value* 42)
(check (load "no-such-file") nil)
(check (load "no-such-file.lsp" :print t) nil)

; The loading message goes to *DEBUG-IO* unless :VERBOSE is NIL.
(check (output-of (lambda (s) (let ((*debug-io* s)) (load "load-basic"))))
       "; loading \"load-basic.lsp\"
")
(check (output-of (lambda (s) (let ((*debug-io* s)) (load "load-basic" :verbose nil)))) "")
(check (output-of (lambda (s) (let ((*debug-io* s)) (load "no-such-file")))) "")

; :PRINT prints every value with escapes, one per line.
(check (output-of (lambda (s) (let ((*standard-output* s)) (load "load-print" :verbose nil :print t))))
       "1
\"two\"
3
")
(check (output-of (lambda (s) (let ((*standard-output* s)) (load "load-print" :verbose nil)))) "")

; Argument errors.
(check-error (load "load-basic" :verbose) "keyword value missing")
(check-error (load "load-basic" :color t) "too many arguments")
(check (load "load-basic" :verbose nil :color t :allow-other-keys t) t)
(check-error (load 5) "bad argument type - 5")
(check-error (load) "too few arguments")

; A file that changes *PACKAGE* leaves it as it was.
(check (load "load-package" :verbose nil) t)
(check (eq *package-in-file* (find-package "KORAL")) t)
(check (eq *package* user-package) t)

; An error ends the load: its message is printed, the result is NIL and the
; package is restored.
(setq *before-error* nil *after-error* nil)
(check (output-of (lambda (s)
                    (let ((*error-output* s)) (check (load "load-error" :verbose nil) nil))))
       "error: bad argument type - 1
")
(check (list *before-error* *after-error*) '(t nil))
(check (eq *package* user-package) t)

; A transfer bound for a frame outside the load passes through it after the
; clean-up.
(defun escape-through-load ()
  (setq *escape* (lambda () (return-from escape-through-load 'escaped)))
  (load "load-escape" :verbose nil)
  'fell-through)
(setq *after-escape* nil)
(check (escape-through-load) 'escaped)
(check *after-escape* nil)
(check (eq *package* user-package) t)

; Files are loaded at top level.
(check (let ((lexical-x 1)) (load "load-lexical" :verbose nil) *lexical-seen*) nil)

; A search path in zozovera.ini in the configuration directory (the suite's
; runner points XDG_CONFIG_HOME at config/ of the scratch directory) replaces
; KOPATH: directories separated by ';' or a space, then the current directory
; itself.
(defun directory-part (in dir part)
  (let ((c (read-char in nil nil)))
    (cond ((null c) (get-output-stream-string dir))
          (t (write-char c part)
             (if (eql c #\/) (princ (get-output-stream-string part) dir))
             (directory-part in dir part)))))

(setq suite-path (car (cdr (cdr (cdr (cdr *command-line*))))))
(setq ini-dir (output-of (lambda (s)
                           (princ (directory-part (make-string-input-stream suite-path)
                                                  (make-string-output-stream)
                                                  (make-string-output-stream))
                                  s)
                           (princ "fixtures/ini" s))))
(setq ini (open "config/vantrell/zozovera.ini" :direction :output))
(princ "; Search path of the loader suite.
[Other]
FilePath=wrong

[koral32]
 filepath = missing-dir;first second/
" ini)
(close ini)
(setq scratch-dir (get-working-directory))
(check (set-working-directory ini-dir) t)
(check (load "ini-probe" :verbose nil) t)
(check *ini-probe* 'second)
(check (load "cwd-probe" :verbose nil) t)
(check *cwd-probe* t)
(check (load "load-basic" :verbose nil) nil)
(check (set-working-directory scratch-dir) t)
(check (delete-file "config/vantrell/zozovera.ini") t)
(check (load "ini-probe" :verbose nil) t)
(check *ini-probe* 'kopath)

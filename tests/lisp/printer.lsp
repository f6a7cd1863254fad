; The printer: escapes of strings, characters and symbols, letter case, package
; prefixes, numbers, the level and length budgets, descriptions, PPRINT and the
; printing primitives.

(defun input-of (text) (make-string-input-stream text))
(defun rd (text) (read (input-of text)))
(defun out (x) (let ((s (make-string-output-stream))) (prin1 x s) (get-output-stream-string s)))
(defun out-princ (x)
  (let ((s (make-string-output-stream))) (princ x s) (get-output-stream-string s)))
(defun out-pprint (x)
  (let ((s (make-string-output-stream))) (pprint x s) (get-output-stream-string s)))
(defun take-chars (s n out)
  (if (> n 0) (progn (write-char (read-char s) out) (take-chars s (1- n) out))))
(defun prefix (text n)
  (let ((out (make-string-output-stream)))
    (take-chars (input-of text) n out)
    (get-output-stream-string out)))
; The texts of a list of objects, printed with PRIN1 / PRINC / *FLOAT-FORMAT*s.
(defun outs (list) (if list (cons (out (car list)) (outs (cdr list)))))
(defun princs (list) (if list (cons (out-princ (car list)) (princs (cdr list)))))
(defun float-texts (formats)
  (if formats
      (cons (let ((*float-format* (car formats))) (out 1.5)) (float-texts (cdr formats)))))

; Strings: escapes with PRIN1, the characters themselves with PRINC.
(check (out "a\"b") "\"a\\\"b\"")
(check (out "a\\b") "\"a\\\\b\"")
(check (out (rd "\"\\t\\f\\r\\001\\177\\377\\000\"")) "\"\\t\\f\\r\\001\\177\\377\\000\"")
(check (out (rd "\"x\\ny\\310\"")) (rd "\"\\\"x\\ny\\310\\\"\""))
(check (out-princ "a\"b\\") "a\"b\\")
(check (out-princ (rd "\"a\\000b\"")) (rd "\"a\\000b\""))

; Characters.
(check (outs (list #\a #\Space #\( (rd "#\\Newline") (rd "#\\Rubout") (rd "#\\M-Rubout")))
       '("#\\a" "#\\Space" "#\\(" "#\\Newline" "#\\Rubout" "#\\M-Rubout"))
(check (outs (list (rd "#\\C-a") (rd "#\\C-i") (rd "#\\C-@") (rd "#\\M-a")))
       (list "#\\C-A" "#\\C-I" "#\\C-@" (rd "\"#\\\\\\341\"")))
(check (out-princ #\a) "a")
(check (out-princ #\Space) " ")

; Lists and vectors with the level and length budgets.
(check (outs '((a . b) (a (b c) . d) (nil) #(1 #(2) "s") #())) '("(A . B)" "(A (B C) . D)" "(NIL)" "#(1 #(2) \"s\")" "#()"))
(check (let ((*print-level* 1)) (outs '(((a)) (a) #(#(1)) x))) '("(#)" "(A)" "#(#)" "X"))
(check (let ((*print-level* 0)) (outs '((a) #(1) x))) '("#" "#" "X"))
(check (let ((*print-length* 0)) (outs '((a) #(1) #()))) '("(... )" "#(... )" "#()"))
(check (let ((*print-length* 2)) (outs '((a b c) (a b) (a b . c) #(1 2 3) #(1 2))))
       '("(A B ... )" "(A B)" "(A B . C)" "#(1 2 ... )" "#(1 2)"))
(check (let ((*print-level* 'x) (*print-length* -1)) (out '(1 (2 (3))))) "(1 (2 (3)))")
(check (let ((*print-level* 40000)) (out '((1)))) "((1))")

; Symbol names: bars, backslashes and case.
(check (outs (list '|abc| '|12| '|a:b| '|A:B| '|#FOO| '|1+| '|1.5| '|a\|b| '|A B| '|.|))
       '("|abc|" "\\12" "|a:b|" "A\\:B" "\\#FOO" "1+" "\\1.5" "|a\\|b|" "|A B|" "."))
(check (princs (list '|abc| '|12| '|a:b| '|A B|)) '("abc" "12" "a:b" "A B"))
(check (let ((*read-base* 16)) (out '|FF|)) "\\FF")
(check (out (rd "|\204|")) "|\204|")
(check (out (rd "|\203|")) "\203")
(check (let ((*print-case* :capitalize)) (outs '(foo-bar foo2bar |FOO-bar|)))
       '("Foo-Bar" "Foo2Bar" "|FOO-bar|"))
(check (let ((*print-case* :downcase)) (list (out 'foo-bar) (out-princ '|Foo|))) '("foo-bar" "foo"))
(check (let ((*readtable-case* :downcase))
         (list (out '|foo|) (out 'foo) (out-princ 'foo)
               (let ((*print-case* :capitalize)) (out '|foo-bar|))
               (let ((*print-case* :downcase)) (out '|foo|))))
       '("FOO" "|FOO|" "FOO" "Foo-Bar" "foo"))
(check (let ((*readtable-case* :preserve)) (outs '(|Abc| abc |abc|))) '("Abc" "ABC" "abc"))
(check (let ((*readtable-case* :invert)) (outs '(abc |abc| |Abc| |A-1|))) '("abc" "ABC" "Abc" "a-1"))

; Package prefixes.
(make-package "PRT")
(export (rd "prt::ext") "PRT")
(make-package "Pq")
(check (outs (list (rd "prt::inner") (rd "prt:ext") (rd "#:g12") :k nil t 'car))
       '("PRT::INNER" "PRT:EXT" "#:G12" ":K" "NIL" "T" "CAR"))
(check (princs (list (rd "prt::inner") (rd "#:g12") :k)) '("PRT::INNER" "G12" ":K"))
(check (let ((*package* (find-package "PRT"))) (outs (list 'car (rd "prt::inner"))))
       '("KORAL:CAR" "INNER"))
(check (let ((*package* 7)) (outs (list :k 'car))) '("K" "CAR"))
(check (let ((*readtable-case* :invert)) (outs (list (rd "prt::abc") (rd "prt::|abc|") (rd "|Pq|::abc"))))
       '("prt::abc" "PRT::abc" "Pq::ABC"))
(check (out (rd "|Pq|::|x y|")) "|Pq|::|x y|")

; Numbers.
(check (outs (list 0 12 -5 2147483647 -2147483648 (rd "-3/4"))) '("0" "12" "-5" "2147483647" "-2147483648" "-3/4"))
(check (let ((*print-base* 16)) (outs (list 255 -255 0 -2147483648 (rd "1/10")))) '("FF" "-FF" "0" "-80000000" "1/A"))
(check (let ((*print-base* 2)) (out 5)) "101")
(check (let ((*print-base* 36)) (out 1295)) "ZZ")
(check (let ((*print-base* 'x)) (out 255)) "255")
(check (let ((*print-base* 37)) (out 255)) "255")
(check (outs (list 1.5 1.0 -0.25 1e20)) '("1.5" "1" "-0.25" "1e+20"))
(check (let ((*float-format* "%.3f")) (out 1.5)) "1.500")
(check (let ((*float-format* "x=%5.1f!")) (out 1.5)) "x=  1.5!")
(check (let ((*float-format* "%%%-+6.2E")) (out 1.5)) "%+1.50E+00")
(check (let ((*float-format* "%.300f")) (flatc 1.5)) 100)
(check (float-texts '("%d" "%f %f" "%s" "%" "%5" "%.2q" "")) '("1.5" "1.5" "1.5" "1.5" "1.5" "1.5" "1.5"))
(check (let ((*float-format* 'x)) (out 1.5)) "1.5")
(check (outs (list (rd "#c(1 2)") (rd "#c(1.5 -2)") (rd "#c(1/2 1)"))) '("#C(1 2)" "#C(1.5 -2)" "#C(1/2 1)"))

; Descriptions of objects without a readable form.
(defun named-function () t)
(check (prefix (out #'car) 13) "#<Subr-CAR: #")
(check (prefix (out #'if) 13) "#<FSubr-IF: #")
(check (prefix (out #'named-function) 27) "#<Closure-NAMED-FUNCTION: #")
(check (prefix (out (lambda (x) x)) 12) "#<Closure: #")
(check (prefix (out (make-string-output-stream)) 19) "#<Unnamed-Stream: #")
(check (let ((s (input-of "a"))) (close s) (out s)) "#<Closed-Stream>")
(check (out *terminal-io*) "#<Character-IO-Stream 3:\"(console)\">")
(check (out (find-package "USER")) "#<Package USER>")
(check (prefix (out (let ((p (make-package "DELP"))) (delete-package p) p)) 16) "#<Package ???: #")

; The printing primitives.
(setq s (make-string-output-stream))
(check (list (print 'a s) (fresh-line s) (get-output-stream-string s)) '(a nil "A
"))
(check (list (princ 'a s) (fresh-line s) (fresh-line s) (get-output-stream-string s)) '(a t nil "A
"))
(check (list (terpri s) (prin1 "x" s) (get-output-stream-string s)) '(nil "x" "
\"x\""))
(check (let ((*standard-output* s)) (prin1 'a) (princ 'b) (print 'c) (terpri) (get-output-stream-string s)) "ABC

")
(check (list (flatsize "ab") (flatc "ab") (flatsize '|a b|) (flatc '(a "b")) (flatsize #\Space)) '(4 2 5 5 7))
(check-error (prin1) "too few arguments")
(check-error (prin1 1 s 2) "too many arguments")
(check-error (prin1 1 5) "bad argument type - 5")
(check-error (terpri s 1) "too many arguments")
(check-error (flatsize 1 2) "too many arguments")
(check-error (fresh-line s 1) "too many arguments")

; PPRINT: short lists on one line, long ones broken and aligned.
(check (out-pprint '(a "b" #\c)) "(A \"b\" #\\c)
")
(check (out-pprint 'x) "X
")
(check (out-pprint '(defun foo (x y) (if (> x y) (list x y (+ x y)) (list y x (- y x)))))
       "(DEFUN FOO
       (X Y)
       (IF (> X Y)
           (LIST X Y (+ X Y))
           (LIST Y X (- Y X))))
")
(check (out-pprint '((aaaaaaaaaa bbbbbbbbbb) (cccccccccc dddddddddd) . eeeeeeeeee))
       "((AAAAAAAAAA BBBBBBBBBB)
 (CCCCCCCCCC DDDDDDDDDD) . EEEEEEEEEE)
")
(check (let ((*print-length* 2)) (out-pprint '(list aaaaaaaaaa bbbbbbbbbb cccccccccc)))
       "(LIST AAAAAAAAAA ... )
")
(check (let ((*print-length* 2))
         (out-pprint '(list aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb c)))
       "(LIST AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA
      BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB
      ... )
")
(check (let ((*print-level* 0)) (out-pprint '(list aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd)))
       "#
")

; Nesting is bounded by the evaluation stack, not by the C++ stack.
(defun nest (x n) (if (> n 0) (nest (list x) (1- n)) x))
(defun nest-chunks (x k) (if (> k 0) (nest-chunks (nest x 40) (1- k)) x))
(setq deep (nest-chunks 'x 25))
(check-error (out deep) "evaluation stack overflow")
(check-error (flatsize deep) "evaluation stack overflow")
(check (let ((*print-level* 3)) (out deep)) "(((#)))")

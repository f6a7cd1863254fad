; FORMAT: destinations, the printing directives with their padding, integers in
; radixes, floating point, layout directives, argument jumps, prefix parameters,
; indirection, case conversion, conditionals, iteration and the errors.

; A table row is (EXPECTED CONTROL ARG...): (format nil CONTROL ARG...) must give
; EXPECTED; in an error table EXPECTED is the error line.
(defun format-checks (checker rows)
  (if rows
      (cons (list checker (cons 'format (cons nil (cdr (car rows)))) (car (car rows)))
            (format-checks checker (cdr rows)))))
(defmacro format-table (&rest rows) (cons 'progn (format-checks 'check rows)))
(defmacro format-error-table (&rest rows) (cons 'progn (format-checks 'check-error rows)))

(defun text (&rest codes) (coerce-codes codes))
(defun coerce-codes (codes)
  (let ((s (make-string-output-stream)))
    (write-codes codes s)
    (get-output-stream-string s)))
(defun write-codes (codes s)
  (if codes
      (progn (write-char (if (characterp (car codes)) (car codes) (code-char (car codes))) s)
             (write-codes (cdr codes) s))))

; ~A and ~S: escapes, padding on either side, minpad, colinc, padchar, ~:A of NIL.
(format-table
 ("x and \"x\"" "~a and ~s" "x" "x")
 ("AB   |" "~5a|" 'ab)
 ("   AB|" "~5@a|" 'ab)
 ("\"ab\"  |" "~6s|" "ab")
 ("ABC**********|" "~10,4,2,'*a|" 'abc)
 ("****ABC|" "~6,2,2,'*@a|" 'abc)
 ("X   |" "~1,,3a|" 'x)
 ("X    |" "~5,0a|" 'x)
 ("ABCDEF|" "~3a|" 'abcdef)
 ("()" "~:a" nil)
 ("()  |" "~4:s|" nil)
 ("NIL" "~a" nil)
 ("(A \"b\")" "~:s" '(a "b"))
 ("(A b)" "~a" '(a "b"))
 ("1" "~a" 1 2))

; Integers: FIXNUMs by printf with sign and padding; ~B, ~R and BIGNUMs through
; the radix conversion; anything else printed as by ~A.
(format-table
 ("42" "~d" 42)
 ("-42" "~D" -42)
 ("   42|" "~5d|" 42)
 ("00042" "~5,'0d" 42)
 ("+5" "~@d" 5)
 ("   +3" "~5@d" 3)
 ("12345" "~2d" 12345)
 ("10 +10 -10" "~o ~@o ~o" 8 8 -8)
 ("ff +ff -ff" "~x ~@x ~x" 255 255 -255)
 ("7fffffff -80000000" "~x ~x" 2147483647 -2147483648)
 ("101 -101 +101" "~b ~b ~@b" 5 -5 5)
 ("0 0" "~b ~@b" 0 0)
 ("-10000000000000000000000000000000" "~b" -2147483648)
 ("22" "~3r" 8)
 ("FF Z -ZZ" "~16r ~36r ~36r" 255 35 -1295)
 ("***FF" "~16,5,'*r" 255)
 ("123456789ABCDEF0" "~x" 1311768467463790320)
 ("**4294967296 +4294967296" "~12,'*d ~@d" 4294967296 4294967296)
 ("-100000000000000000000000000000000" "~b" -4294967296)
 ("AB   |" "~5d|" 'ab)
 ("1.5 s" "~d ~x" 1.5 "s"))

; Floating point: printf styles, precision, width and padchar; ~F of a huge
; value is done as ~E; other objects as by ~A with mincol w.
(format-table
 ("3.14" "~,2f" 3.14159)
 ("    1.50" "~8,2f" 1.5)
 ("****1.50" "~8,2,'*f" 1.5)
 ("+2.000000" "~@f" 2)
 ("0.500000" "~f" 1/2)
 ("4294967296.0" "~,1f" 4294967296)
 ("1.235e+03" "~,3e" 1234.56)
 ("0.5" "~g" 0.5)
 ("1.0e+200" "~,1f" 1e200)
 ("AB    |" "~6f|" 'ab)
 ("#C(1 2)" "~e" #c(1 2)))

; Newlines, fresh lines, form feeds, tildes, the tilde-newline and tabulation.
(format-table
 ((text #\a 10 #\b) "a~%b")
 ((text 10 10 10) "~3%")
 ("" "~0%")
 ((text #\a 10 #\b) "~&a~&b")
 ((text #\a 10 10) "a~2&")
 ("" "~0&")
 ((text 12 12) "~2|")
 ("" "~0|")
 ("~ ~~~ ~" "~~ ~3~ ~0~")
 ("ab" "a~
     b")
 ("a   b" "a~:
   b")
 ((text #\a 10 #\b) "a~@
   b")
 ((text #\a 10 #\Space #\b) "a~
  
 b")
 ("ab   c" "ab~5Tc")
 ("abcdef x" "abcdef~3Tx")
 ("abcdefgh   x" "abcdefgh~3,4Tx")
 ("abcdefx" "abcdef~3,0Tx")
 ((text #\a #\b 10 #\c #\Space #\Space #\Space #\x) "ab~%c~4Tx")
 ("ab  x" "ab~2@Tx")
 ("ab  x" "ab~1,4@Tx"))

; Prefix parameters: V and # from the arguments, characters, the 256 limit, seven
; parameters, lower-case letters and modifiers in either order.
(format-table
 ("   42|" "~vd|" 5 42)
 ("****7" "~v,vd" 5 42 7)
 ("42" "~vd" -3 42)
 ("X  |" "~#a|" 'x 'y 'z)
 ("X--|" "~3,1,0,'-,,,a|" 'x)
 ("HELLO WORLD" "~@:(hello world~)"))
(check (flatc (format nil "~300a|" 'x)) 257)

; Argument jumps.
(format-table
 ("1 3" "~a ~*~a" 1 2 3)
 ("3" "~2*~a" 1 2 3)
 ("1 1" "~a ~:*~a" 1)
 ("1 2 1" "~a ~a ~@*~a" 1 2)
 ("1 2 2" "~a ~a ~1@*~a" 1 2))

; Indirection.
(format-table
 ("<1 2> 3" "~? ~a" "<~a ~a>" '(1 2) 3)
 ("<1> 2" "~@? ~a" "<~a>" 1 2)
 ("x" "~?" "x~]y" nil))

; Case conversion.
(format-table
 ("hello world" "~(HeLLo WoRLD~)")
 ("Hello World 2Nd-Place" "~:(hello wORLD 2nd-place~)")
 ("Hello World" "~:(hello world~)")
 ("Hello world" "~@(hello WORLD~)")
 ("123 Abc def" "~@(123 abc DEF~)")
 ("abc DEF" "~(~a~) ~a" 'abc 'def)
 ("ab cd" "~(a~:(b c~)d~)"))

; Conditionals: numbered clauses, the default clause, true/false, and ~@[.
(format-table
 ("one" "~[zero~;one~;two~]" 1)
 ("" "~[zero~;one~;two~]" 5)
 ("zero" "~[zero~;one~;two~]" -1)
 ("bX" "~1[a~;b~]~a" 'x)
 ("c" "~[a~;b~:;c~]" 7)
 ("b" "~[a~:;b~;c~]" 5)
 ("yes" "~:[no~;yes~]" t)
 ("no" "~:[no~;yes~]" nil)
 ("no" "~:[no~]" nil)
 ("x=1 2" "~@[x=~a~] ~a" 1 2)
 (" 2" "~@[x=~a~] ~a" nil 2)
 ("" "~@[x=~a~]" nil)
 ("y" "~[a~;~[x~;y~]~]" 1 1)
 ("1, 2, 3" "~@{~a~#[~:;, ~]~}" 1 2 3))

; Iteration over a list, sublists, the remaining arguments; limits, ~:} and a
; body taken from the arguments.
(format-table
 ("1,2," "~{~a,~}" '(1 2))
 ("" "~{~a~}" nil)
 ("<1 2><3 4>" "~{<~a ~a>~}" '(1 2 3 4))
 ("12" "~2{~a~}" '(1 2 3))
 ("" "~0{~a~}" '(1))
 ("<1 2><4 5>" "~:{<~a ~a>~}" '((1 2 3) (4 5)))
 ("123" "~@{~a~}" 1 2 3)
 ("13" "~:@{~a~}" '(1 2) '(3))
 ("x" "~{x~:}" nil)
 ("" "~0{x~:}" nil)
 ("<1><2>" "~{~}" "<~a>" '(1 2))
 ("1 2" "~{~a~} ~a" '(1) 2)
 ("12|3|" "~{~{~a~}|~}" '((1 2) (3)))
 ("x" "x~]y"))

; Errors and the objects they show.
(format-error-table
 ("too few arguments" "~a~%")
 ("too few arguments" "~:*")
 ("too few arguments" "~3@*" 1 2)
 ("too few arguments" "~2*" 1)
 ("unknown format directive - \"c\"" "~c" #\a)
 ("unknown format directive - \"\\000\"" (text #\~ 0))
 ("unknown format directive - \"^,~}\"" "~{~a~^,~}" '(1 2))
 ("expecting a format directive - \"~\"" "abc~")
 ("expecting a format directive - \"~5,\"" "~5,")
 ("expecting a format directive - \"~'\"" "~'")
 ("too many prefix parameters in format - \"~1,2,3,4,5,6,7,8a\"" "~1,2,3,4,5,6,7,8a" 1)
 ("too many prefix parameters in format - \"~,,,,,,,a\"" "~,,,,,,,a" 1)
 ("too many prefix parameters in format - \"~1,2*\"" "~1,2*" 1 2 3)
 ("too many prefix parameters in format - \"~1,*\"" "~1,*" 1 2 3)
 ("too many prefix parameters in format - \"~1,2,3d\"" "~1,2,3d" 1)
 ("too many prefix parameters in format - \"~1,2,3,4r\"" "~1,2,3,4r" 1)
 ("too many prefix parameters in format - \"~1,2,3,4f\"" "~1,2,3,4f" 1.0)
 ("bad radix specified - -1" "~r" 8)
 ("bad radix specified - 37" "~37r" 8)
 ("bad radix specified - 1" "~1r" 8)
 ("bad argument type - A" "~vd" 'a 1)
 ("bad argument type - 5" "~?" 5 nil)
 ("bad argument type - 5" "~?" "x" 5)
 ("incomplete ~( directive - \"~(abc\"" "~(abc")
 ("incomplete ~[ directive - \"~[a~;b\"" "~[a~;b" 0)
 ("incomplete ~[ directive - \"~[a~)\"" "~[a~)" 0)
 ("incomplete ~{ directive - \"~{abc\"" "~{abc" nil)
 ("missing 'true' clause - \"~:[no~]\"" "~:[no~]" t)
 ("bad argument type - X" "~[a~]" 'x)
 ("bad argument type - 5" "~{~a~}" 5)
 ("bad argument type - 1" "~:{~a~}" '(1))
 ("bad argument type - 5" "~{~}" 5 nil))

; Deep nesting ends in an error instead of exhausting the C++ stack.
(defun nested (n open close)
  (let ((s (make-string-output-stream)))
    (dotimes (i n) (princ open s))
    (princ "x" s)
    (dotimes (i n) (princ close s))
    (get-output-stream-string s)))
(check-error (format nil (nested 800 "~(" "~)")) "evaluation stack overflow")
(check-error (format nil (nested 800 "~0[" "~]")) "evaluation stack overflow")
(check (format nil (nested 20 "~@{" "~:}")) "x")

; Destinations: T is *STANDARD-OUTPUT*, a stream is written to; both return NIL.
(check (let ((*standard-output* (make-string-output-stream)))
         (list (format t "a~a" 1) (get-output-stream-string *standard-output*)))
       '(nil "a1"))
(check (let ((s (make-string-output-stream)))
         (princ "ab" s)
         (list (format s "~&c~a" 2) (get-output-stream-string s)))
       (list nil (text #\a #\b 10 #\c #\2)))
(check-error (format 5 "x") "bad argument type - 5")
(check-error (format nil 'x) "bad argument type - X")

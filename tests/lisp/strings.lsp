; Strings: the comparisons and their index results, the bounds keywords, case
; conversion and capitalisation, trimming, STRING and CHAR.

; A string of the given character codes.
(defun put-codes (codes s)
  (if codes (progn (write-char (int-char (car codes)) s) (put-codes (cdr codes) s))))
(defun text (codes)
  (let ((s (make-string-output-stream))) (put-codes codes s) (get-output-stream-string s)))
; The results of applying each function to the same two arguments.
(defun results (functions a b)
  (if functions (cons (funcall (car functions) a b) (results (cdr functions) a b))))

(setq case-sensitive (list #'string= #'string/= #'string< #'string> #'string<= #'string>=))
(setq case-folded (list #'string-equal #'string-not-equal #'string-lessp #'string-greaterp
                        #'string-not-greaterp #'string-not-lessp))

; Every outcome of the walk: a differing pair either way, either string ending
; first, both ending together. Columns: = /= < > <= >=.
(check (results case-sensitive "abc" "abd") '(nil 2 2 nil 2 nil))
(check (results case-sensitive "abd" "abc") '(nil 2 nil 2 nil 2))
(check (results case-sensitive "ab" "abc") '(nil 2 2 nil 2 nil))
(check (results case-sensitive "abc" "ab") '(nil 2 nil 2 nil 2))
(check (results case-sensitive "abc" "abc") '(t nil nil nil 3 3))
(check (results case-sensitive "" "") '(t nil nil nil 0 0))
(check (results case-sensitive "Z" "a") '(nil 0 0 nil 0 nil))
; Bytes compare unsigned: code 200 sorts after every ASCII code.
(check (results case-sensitive (text '(97 200)) "az") '(nil 1 nil 1 nil 1))

; The same rows on folded bytes, including the code-page letters (153 folds to 148).
(check (results case-folded "ABC" "abc") '(t nil nil nil 3 3))
(check (results case-folded "Z" "a") '(nil 0 nil 0 nil 0))
(check (results case-folded "a" "B") '(nil 0 0 nil 0 nil))
(check (results case-folded "abD" "ABc") '(nil 2 nil 2 nil 2))
(check (results case-folded (text '(153 65)) (text '(148 97))) '(t nil nil nil 2 2))
(check (string-equal (text '(131)) (text '(65))) nil)

; Bounds: the index counts from the start of string1.
(check (string= "xabc" "abc" :start1 1) t)
(check (string< "abc" "b" :start1 1) nil)
(check (string< "xxabc" "abd" :start1 2) 4)
(check (string= "xabc" "yyabc" :start1 1 :start2 2) t)
(check (string/= "xabcq" "abcd" :start1 1 :end1 4 :end2 3) nil)
(check (string/= "xabcq" "abcd" :start1 1 :end1 4) 4)
(check (string<= "abc" "abc" :end1 nil :end2 nil) 3)
(check (string= "abc" "abc" :start1 3 :start2 3) t)
(check-error (string< "abc" "b" :start1 5) "string index out of bounds - 5")
(check-error (string= "abc" "abc" :end2 -1) "string index out of bounds - -1")
(check-error (string= "abc" "abc" :end1 4) "string index out of bounds - 4")
(check-error (string< "abc" "b" :start1 2 :end1 1) "starting index error - 2")
(check-error (string= "abc" "abc" :start2 'x) "bad argument type - X")
(check-error (string= "abc" "abc" :end1 1.5) "bad argument type - 1.5")
(check-error (string= "abc" "abc" :start 1) "too many arguments")

; Designators: a symbol stands for its name; nothing else is accepted.
(check (string= 'abc "ABC") t)
(check (string-lessp 'abc 'abd) 2)
(check-error (string= "a" #\a) "bad argument type - #\\a")
(check-error (string< '(a) "a") "bad argument type - (A)")
(check-error (string= "a") "too few arguments")

; Case conversion copies; only [start, end) changes.
(setq hello "hello")
(check (string-upcase hello :start 1 :end 3) "hELlo")
(check hello "hello")
(check (eq (string-upcase "ABC") "ABC") nil)
(check (string-downcase 'abc) "abc")
(check (string-downcase "ABC" :start 1 :end nil) "Abc")
(check (string-upcase "abc" :start 3) "abc")
(check (string-capitalize "hello wORLD") "Hello World")
(check (string-capitalize "don't") "Don'T")
(check (string-capitalize "2nd") "2Nd")
(check (string-capitalize "heLLO" :start 2) "heLlo")
(check-error (string-upcase "abc" :start 4) "string index out of bounds - 4")
(check-error (string-upcase "abc" :start 2 :end 1) "starting index error - 2")
(check-error (string-upcase "abc" :start1 1) "too many arguments")
(check-error (string-upcase 12) "bad argument type - 12")

; The code-page letters: 132/142 and 153/148 are mates; 131 has none.
(check (string-upcase (text '(132 131 148 97))) (text '(142 131 153 65)))
(check (string-downcase (text '(142 153 128 165 69))) (text '(132 148 135 164 101)))
(check (string-capitalize (text '(132 153 32 131 142))) (text '(142 148 32 131 132)))

; The N-forms change the string itself and return it.
(setq s (string-downcase "hello world"))
(check (eq (nstring-upcase s :end 5) s) t)
(check s "HELLO world")
(check (eq (nstring-downcase s :start 1) s) t)
(check s "Hello world")
(check (nstring-capitalize s :start 6) "Hello World")
(check-error (nstring-upcase 'abc) "bad argument type - ABC")
(check-error (nstring-downcase s :end 12) "string index out of bounds - 12")

; Trimming: the bag is a designator of its characters; the result is always new.
(check (string-trim " x" " xaxb x ") "axb")
(check (string-left-trim " x" " xaxb x ") "axb x ")
(check (string-right-trim " x" " xaxb x ") " xaxb")
(check (string-trim "ab" "abba") "")
(check (string-right-trim "ab" "abba") "")
(check (string-trim 'a 'abca) "BC")
(setq plain "plain")
(check (eq (string-trim "" plain) plain) nil)
(check (string-trim "" plain) "plain")
(check-error (string-trim '(#\x) "xax") "bad argument type - (#\\x)")
(check-error (string-left-trim "x" 5) "bad argument type - 5")
(check-error (string-trim "x") "too few arguments")

; STRING: strings and names themselves, characters and fixnums as new strings.
(check (string 65) "A")
(check (string 321) "A")
(check (string #\A) "A")
(check (eq (string #\A) (string #\A)) nil)
(check (eq (string 'foo) (symbol-name 'foo)) t)
(check (eq (string plain) plain) t)
(check (char (string 200) 0) (int-char 200))
(check-error (string 1.5) "bad argument type - 1.5")

; CHAR: bytes as shared characters; the index must lie inside the string.
(check (char "abc" 0) #\a)
(check (char "abc" 2) #\c)
(check (eq (char (text '(200)) 0) (int-char 200)) t)
(check-error (char "abc" 3) "index out of range - 3")
(check-error (char "abc" -1) "index out of range - -1")
(check-error (char 'abc 0) "bad argument type - ABC")
(check-error (char "abc" 1.5) "bad argument type - 1.5")

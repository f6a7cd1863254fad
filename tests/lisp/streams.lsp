; Character streams: string streams, READ-CHAR, PEEK-CHAR, READ-LINE, WRITE-CHAR, CLOSE.

(defun input-of (text) (make-string-input-stream text))

(defun output-of (function)
  (let ((s (make-string-output-stream)))
    (funcall function s)
    (get-output-stream-string s)))

(defun doubled (text n)
  (if (= n 0) text (doubled (output-of (lambda (s) (princ text s) (princ text s))) (1- n))))

; READ-CHAR: end of input as a value or as an error; the designator NIL.
(setq s (input-of "ab"))
(check (read-char s) #\a)
(check (read-char s t) #\b)
(check (read-char s nil :eof) :eof)
(check (read-char s nil) nil)
(check-error (read-char s) "end of file on read")
(check (let ((*standard-input* (input-of "q"))) (read-char)) #\q)
(check (let ((*standard-input* (input-of "q"))) (read-char nil)) #\q)
(check-error (read-char 'x) "bad argument type - X")
(check-error (read-char (input-of "a") t nil 1) "too many arguments")

; MAKE-STRING-INPUT-STREAM bounds: start and end, NIL as the end.
(setq s (input-of "abc"))
(check (list (read-char s) (read-char s) (read-char s) (read-char s nil)) '(#\a #\b #\c nil))
(setq s (make-string-input-stream "abc" 1))
(check (list (read-char s) (read-char s) (read-char s nil)) '(#\b #\c nil))
(setq s (make-string-input-stream "abc" 1 2))
(check (list (read-char s) (read-char s nil)) '(#\b nil))
(setq s (make-string-input-stream "abc" 0 nil))
(check (read-line s) "abc")
(check (read-char (make-string-input-stream "abc" 3) nil :eof) :eof)
(check-error (make-string-input-stream "abc" 1 4) "string index out of bounds - 4")
(check-error (make-string-input-stream "abc" 4) "string index out of bounds - 4")
(check-error (make-string-input-stream "abc" -1) "string index out of bounds - -1")
(check-error (make-string-input-stream "abc" 2 1) "string index out of bounds - 1")
(check-error (make-string-input-stream 'abc) "bad argument type - ABC")
(check-error (make-string-input-stream "abc" 'x) "bad argument type - X")
(check-error (make-string-input-stream) "too few arguments")

; PEEK-CHAR leaves the character in the stream; a non-NIL peek type skips blanks.
(setq s (input-of "  x
	y"))
(check (peek-char nil s) #\Space)
(check (read-char s) #\Space)
(check (peek-char t s) #\x)
(check (read-char s) #\x)
(check (peek-char t s) #\y)
(check (peek-char t s nil :eof) #\y)
(check (read-char s) #\y)
(check (peek-char nil s nil :eof) :eof)
(check (peek-char t (input-of "   ") nil 'end) 'end)
(check-error (peek-char t (input-of "   ")) "end of file on read")
(check (let ((*standard-input* (input-of "z"))) (peek-char)) #\z)

; READ-LINE: a line per NEWLINE, the last one without it, long lines whole.
(setq s (input-of "a

"))
(check (read-line s) "a")
(check (read-line s) "")
(check-error (read-line s) "end of file on read")
(check (read-line s nil 'done) 'done)
(setq s (input-of "x
yz"))
(check (list (read-line s) (read-line s) (read-line s nil)) '("x" "yz" nil))
(setq long (doubled "kkkkk" 6))
(check (read-line (input-of long)) long)

; String output streams: the text, the list, and the same node read back.
(check (output-of (lambda (s) (princ 12 s))) "12")
(setq s (make-string-output-stream))
(check (write-char #\a s) #\a)
(princ "bc" s)
(check (read-char s) #\a)
(check (get-output-stream-string s) "bc")
(check (get-output-stream-string s) "")
(princ "xy" s)
(check (get-output-stream-list s) '(#\x #\y))
(check (get-output-stream-list s) nil)
(write-char #\z s)
(check (get-output-stream-string s) "z")
(check (let ((*standard-output* (make-string-output-stream)))
         (write-char #\w)
         (write-char #\v nil)
         (get-output-stream-string *standard-output*))
       "wv")
(check-error (write-char "a") "bad argument type - \"a\"")
(check-error (write-char #\a 5) "bad argument type - 5")
(check-error (get-output-stream-string 'x) "bad argument type - X")
(check-error (let ((s (input-of ""))) (close s) (get-output-stream-list s))
             "bad argument type - #<Closed-Stream>")

; Columns of string streams, as FRESH-LINE sees them.
(check (output-of (lambda (s) (princ "ab" s) (fresh-line s) (fresh-line s) (princ "c" s)))
       "ab
c")
(check (output-of (lambda (s) (fresh-line s) (princ "d" s))) "d")

; CLOSE: a string stream becomes a closed stream; the console is never closed.
(setq s (input-of "abc"))
(check (close s) t)
(check (output-of (lambda (o) (prin1 s o))) "#<Closed-Stream>")
(check (close s) nil)
(check-error (read-char s) "file not open")
(check-error (write-char #\a s) "file not open")
(check (close (make-string-output-stream)) t)
(check (close *terminal-io*) nil)
(check (close *standard-output*) nil)
(check-error (close 5) "bad argument type - 5")
(check-error (close) "too few arguments")

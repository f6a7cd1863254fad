; Host services: TIME, the clocks, node addresses, the working directory, SYSTEM.

(defun output-of (function)
  (let ((s (make-string-output-stream)))
    (funcall function s)
    (get-output-stream-string s)))

(defun message-of (text thing)
  (output-of (lambda (s) (princ text s) (princ " - " s) (princ thing s))))

; TIME returns the form's value and reports the seconds on *TRACE-OUTPUT*.
(setq report (output-of (lambda (s) (let ((*trace-output* s)) (check (time (+ 1 2)) 3)))))
(setq words (make-string-input-stream report))
(check (list (read words) (read words) (read words)) '(the evaluation took))
(check (floatp (read words)) t)
(check (read words) 'seconds.)
(check (read-char words) #\Newline)
(check (read-char words nil :end) :end)
(check-error (time) "too few arguments")
(check-error (time 1 2) "too many arguments")

; The clocks count milliseconds; run time never exceeds real time.
(check internal-time-units-per-second 1000)
(setq real (get-internal-real-time))
(check (type-of real) 'fixnum)
(check (< (get-internal-real-time) real) nil)
(check (> (get-internal-run-time) (get-internal-real-time)) nil)
(check-error (get-internal-real-time 1) "too many arguments")

; ADDRESS-OF names a node; PEEK reads its words; POKE writes only the value of
; a fixnum that is not shared.
(setq n (+ 100000 1))
(setq a (address-of n))
(check (= a (address-of n)) t)
(check (= a (address-of (+ 100000 1))) nil)
(check (peek (+ a 4)) 100001)
(check (poke (+ a 4) -7) -7)
(check n -7)
(setq cell (list (+ 200000 1)))
(poke (+ (address-of (car cell)) 4) 12345678)
(check cell '(12345678))
(check (type-of (peek (address-of 'car))) 'fixnum)
(check-error (poke (+ a 4) 'x) "bad argument type - X")
(check-error (peek 'x) "bad argument type - X")
(defun check-bad-addresses (operation addresses)
  (if addresses
      (progn
        (check-error (funcall operation (car addresses) 1) (message-of "bad address" (car addresses)))
        (check-bad-addresses operation (cdr addresses)))))
(check-bad-addresses #'poke (list (+ (address-of 5) 4) (+ (address-of 'car) 4) a (+ a 6) 0
                                  2000000000))
(check-bad-addresses (lambda (address ignored) (peek address)) (list (+ a 2) 0 2000000000))

; The working directory.
(setq start-dir (get-working-directory))
(check (stringp start-dir) t)
(check (set-working-directory "/") t)
(check (get-working-directory) "/")
(check (set-working-directory "/no/such/directory") nil)
(check (get-working-directory) "/")
(check (set-working-directory start-dir) t)
(check (get-working-directory) start-dir)
(check-error (set-working-directory 'x) "bad argument type - X")

; SYSTEM starts a process and returns at once.
(check (system "exit 3") t)
(check (system "true                                                                                                  ") t)
(check (system) t)
(check-error (system 5) "bad argument type - 5")
(check-error (system "true" "true") "too many arguments")

; Long integers: products across the sizes where multiplication changes
; method, division through reciprocals, printing by divide and conquer, the
; size check of exact complex powers, and the FIXNUM paths of the bit
; operations. Results are checked against identities computed another way.

(setq *seed* 12345)
(defun next-random ()
  (setq *seed* (mod (+ (* *seed* 1103515245) 12345) 2147483648))
  (logand (ash *seed* -8) 65535))

; A number of exactly n 16-bit digits, its top bit set, the rest taken from
; powers of 3 and 7 (well mixed digits, made in few allocations).
(defun random-digits (n)
  (logior (ash 1 (1- (* 16 n)))
          (logand (1- (ash 1 (* 16 n)))
                  (+ (expt 3 (* 11 n)) (* (next-random) (expt 7 (* 6 n)))))))

; a * b as a sum of a times pieces of b of `bits` bits: small products only.
(defun product-by-pieces (a b bits)
  (let ((result 0) (shift 0) (mask (1- (ash 1 bits))))
    (loop
      (if (zerop b) (return result))
      (setq result (+ result (ash (* a (logand b mask)) shift))
            b (ash b (- bits))
            shift (+ shift bits)))))

; x mod a prime below 2^16, by short division only.
(defun residue (x) (mod x 65521))

(defun product-holds (a b)
  (let ((p (* a b)))
    ; Pieces of an eighth of b, at least 25 digits: each piece's product is
    ; made by a method below the one that multiplies a by the whole of b.
    (and (= p (product-by-pieces a b (* 16 (max 25 (floor (integer-length b) 128)))))
         (= (residue p) (residue (* (residue a) (residue b))))
         (= (/ p a) b)
         (= (* (- a) b) (- p)))))

; Around each threshold of multiplication (sizes in 16-bit digits), balanced,
; nearly balanced and much longer than the other operand; squares too.
(check (mapcar #'(lambda (sizes) (product-holds (random-digits (car sizes)) (random-digits (cadr sizes))))
               '((39 39) (40 40) (41 41) (79 80) (81 60) (300 300) (1499 1499) (1500 1500)
                 (1501 1400) (3100 3100) (5000 45) (5000 700) (6000 1600)))
       '(t t t t t t t t t t t t t))
(check (let ((a (random-digits 2000))) (= (* a a) (product-by-pieces a a 4000))) t)
(check (let ((a (- (ash 1 (* 16 3000)) 1))) (= (* a a) (+ (- (ash 1 (* 32 3000)) (ash 1 (1+ (* 16 3000)))) 1))) t)

; Division: q * b + r = a with 0 <= r < b, for divisors and quotients short
; and long (long ones go through the divisor's reciprocal), and divisors whose
; digits are all ones or all zeros below the top.
(defun floor-holds (a b)
  (let ((qr (multiple-value-call #'list (floor a b))))
    (and (= a (+ (* (car qr) b) (cadr qr))) (<= 0 (cadr qr)) (< (cadr qr) b))))
(check (mapcar #'(lambda (sizes) (floor-holds (random-digits (car sizes)) (random-digits (cadr sizes))))
               '((300 150) (450 201) (700 250) (4000 1500) (6000 2900) (3000 2)))
       '(t t t t t t))
(check (mapcar #'(lambda (b) (floor-holds (random-digits 2500) b))
               (list (ash 1 (* 16 700)) (1- (ash 1 (* 16 700))) (1+ (ash 1 (* 16 700)))))
       '(t t t))
(check (floor (1- (ash 1 (* 16 900))) (ash 1 (* 16 300))) (1- (ash 1 (* 16 600))))
(check (let ((a (random-digits 1200)) (b (random-digits 400)))
         (equal (multiple-value-call #'list (truncate (- (+ (* a b) 17)) b)) (list (- a) -17)))
       t)

;; The value of printed digits, read back by an independent divide and conquer
; whose pieces of up to 90 digits go through the reader.
(defun text-value (s radix start end)
  (if (<= (- end start) 90)
      (read (make-string-input-stream
             (format nil "#~Dr~A" radix (subseq s start end))))
      (let ((mid (floor (+ start end) 2)))
        (+ (* (text-value s radix start mid) (expt radix (- end mid)))
           (text-value s radix mid end)))))

(defun printed-in (radix x)
  (let ((*print-base* radix) (s (make-string-output-stream)))
    (prin1 x s)
    (get-output-stream-string s)))

(defun reads-back (radix x)
  (let ((s (printed-in radix x)))
    (and (char/= (char s (if (minusp x) 1 0)) #\0)
         (= x (if (minusp x)
                  (- (text-value s radix 1 (length s)))
                  (text-value s radix 0 (length s)))))))

(check (mapcar #'(lambda (radix)
                   (mapcar #'(lambda (n) (reads-back radix (random-digits n))) '(60 61 300)))
               '(2 3 7 10 16 36))
       '((t t t) (t t t) (t t t) (t t t) (t t t) (t t t)))
(check (reads-back 10 (- (random-digits 3500))) t)
; Powers of the radix and their neighbours: long runs of zeros and of top digits.
(check (mapcar #'(lambda (power)
                   (list (reads-back (car power) (expt (car power) (cadr power)))
                         (reads-back (car power) (1- (expt (car power) (cadr power))))
                         (reads-back (car power) (1+ (expt (car power) (cadr power))))))
               '((2 2000) (10 3000) (36 3000)))
       '((t t t) (t t t) (t t t)))
(check (length (printed-in 10 (expt 10 20000))) 20001)
(check (length (printed-in 16 (1- (ash 1 (* 4 5000))))) 5000)

; Exact complex powers are refused by size before any work, like real ones.
(check-error (expt #c(1 2) 2147483647) "array too large")
(check-error (expt #c(1/2 1/3) 2147483647) "array too large")
(check (expt #c(0 1) 2147483647) #c(0 -1))
(check (expt #c(1 2) 4) #c(-7 -24))
(check (expt #c(1/2 1/2) 2) #c(0 1/2))

; The bit operations on FIXNUMs agree with two's complement at any width; a
; BIGNUM anywhere among the arguments moves the fold to bignums.
(check (list (logand -2147483648 -1) (logior 2147483647 -2147483648) (logxor 2147483647 -1)
             (logeqv 5 3) (logeqv) (logand) (logior) (logxor 1 2 4 8))
       '(-2147483648 -1 -2147483648 -7 -1 -1 0 15))
(check (list (lognand 12 10) (lognor 12 10) (logandc1 12 10) (logandc2 12 10)
             (logorc1 12 10) (logorc2 12 10) (logtest 12 3) (logtest 12 4))
       '(-9 -15 2 4 -5 -3 nil t))
(check (list (logior 1 2 (ash 1 40) 4) (logand -1 (ash 1 40) 3) (type-of (logand -1 (ash 1 40) 3))
             (logxor (ash 1 40) 1 (ash 1 40)))
       '(1099511627783 0 fixnum 1))
(check (list (ash 1 30) (ash -1 31) (ash 1 31) (ash -3 31) (ash 3 -1) (ash -3 -1)
             (ash 5 -2147483648) (ash -5 -2147483648) (ash 0 2147483647) (ash 65535 16))
       '(1073741824 -2147483648 2147483648 -6442450944 1 -2 0 -1 0 4294901760))
(check (list (type-of (ash -1 31)) (type-of (ash 1 31))) '(fixnum bignum))

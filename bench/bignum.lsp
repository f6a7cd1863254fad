; Bignum arithmetic: the factorial of 1000, the product of two numbers of
; 10,000 decimal digits, and printing each result.
(defun fact (n)
  (let ((f 1))
    (dotimes (i n f) (setq f (* f (+ i 1))))))

(setq *a* (- (expt 7 11832) 1))
(setq *b* (+ (expt 3 20959) 5))
(time (setq *f* (fact 1000)))
(time (prin1 *f*))
(terpri)
(time (setq *p* (* *a* *b*)))
(time (prin1 *a*))
(terpri)
(time (prin1 *p*))
(terpri)
(time (setq *q* (truncate *p* *b*)))
(print (= *q* *a*))

; Evaluation, application, lambda lists, macros and multiple values.

; Lambda lists
(check ((lambda (x &optional (y x) &rest r &key z) (list x y r z)) 1) '(1 1 nil nil))
(check ((lambda (x &optional (y x) &rest r &key z) (list x y r z)) 1 2 :z 3) '(1 2 (:z 3) 3))
(check ((lambda (&optional (a 5 a-p) b) (list a a-p b))) '(5 nil nil))
(check ((lambda (&optional (a 5 a-p)) (list a a-p)) 7) '(7 t))
(check ((lambda (&key a (b 2) ((:c cc) 3 c-p)) (list a b cc c-p)) :c 9 :a 1) '(1 2 9 t))
(check ((lambda (&key a) a) :a 1 :a 2) 1)
(check ((lambda (&key a) a) :b 1 :allow-other-keys t) nil)
(check ((lambda (&key a &allow-other-keys) a) :b 1 :a 4) 4)
(check ((lambda (a &aux (b (+ a 1)) c) (list a b c)) 1) '(1 2 nil))
(check-error ((lambda (&key a) a) :b 1) "too many arguments")
(check-error ((lambda (&key a) a) :b 1 :allow-other-keys nil) "too many arguments")
(check-error ((lambda (&key a) a) :a) "keyword value missing")
(check-error ((lambda (a b) a) 1) "too few arguments")
(check-error ((lambda (a) a) 1 2) "too many arguments")
(check-error (lambda (&rest) 1) "bad formal argument list")
(check-error (lambda (a . b) 1) "bad formal argument list")
(check-error (lambda (&key a &optional b) 1) "bad formal argument list")
(check-error (lambda (1) 1) "bad formal argument list")
(check-error ((lambda (t) t) 1) "can't assign/bind to constant - T")

(defun twice (f x) (funcall f (funcall f x)))
(check (twice (lambda (n) (* n 3)) 2) 18)

; Closures capture their lexical environment
(defun make-counter () (let ((n 0)) (lambda () (setq n (+ n 1)))))
(setq counter (make-counter))
(funcall counter)
(check (funcall counter) 2)
(check (let ((x 1)) (let ((f (lambda () x))) (let ((x 2)) (funcall f)))) 1)

; EVAL uses the global environment
(setq x 'global)
(check (let ((x 'lexical)) (eval 'x)) 'global)

; APPLY and FUNCALL
(check (apply #'+ 1 2 '(3 4)) 10)
(check (apply '+ nil) 0)
(check-error (apply #'+ 1 2) "last argument must be a list")
(check (errset (funcall 'if t 1 2) nil) nil)
(check-error (funcall nil) "bad function - NIL")
(check-error (undefined-function-xyz 1) "unbound function - UNDEFINED-FUNCTION-XYZ")
(check-error undefined-variable-xyz "unbound variable - UNDEFINED-VARIABLE-XYZ")
(check-error (3 4) "bad function - 3")
(check-error ((foo) 4) "bad function - (FOO)")

; Macros
(defmacro swap-args (f a b) (list f b a))
(check (swap-args - 1 10) 9)
(check (macroexpand-1 '(swap-args - 1 10)) '(- 10 1))
(check (macroexpand '(car x)) '(car x))
(defmacro my-first (x) (list 'car x))
(defmacro my-second (x) (list 'my-first (list 'cdr x)))
(check (macroexpand '(my-second z)) '(car (cdr z)))
(check (macroexpand-1 '(my-second z)) '(my-first (cdr z)))
(check-error (macroexpand '(swap-args list 1)) "too few arguments")
(check (errset (funcall 'swap-args 1 2 3) nil) nil)
(defmacro my-inc (v) `(setq ,v (+ ,v 1)))
(setq *displace-macros* t)
(defun bump (n) (my-inc n) n)
(check (bump 1) 2)
(check (bump 5) 6)
(setq *displace-macros* nil)

; Multiple values
(defun two () (values 1 2))
(check (car (list (two))) 1)

; Deep recursion ends at the stack limit, and the interpreter goes on
(defun deep (n) (if (= n 0) 0 (+ 1 (deep (- n 1)))))
(check (deep 20) 20)
(check-error (deep 100000) "evaluation stack overflow")
(check (deep 30) 30)

; Multiple values through the value forms
(check (multiple-value-call #'list (values 1 2) (values) 3) '(1 2 3))
(check (multiple-value-call #'list (two) (two)) '(1 2 1 2))
(check (multiple-value-call #'list (multiple-value-prog1 (two) (values 5 6 7))) '(1 2))
(check (nth-value 1 (values 'a 'b)) 'b)
(check (nth-value 5 (values 'a)) nil)
(check-error (nth-value (+ 1 0) (values 'a)) "bad argument type - (+ 1 0)")

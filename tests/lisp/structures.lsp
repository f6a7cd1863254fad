; DEFSTRUCT and its options, the generated functions, the structure
; primitives, printing structures and reading #S(...).

(defun out (x) (let ((s (make-string-output-stream))) (prin1 x s) (get-output-stream-string s)))
(defun out-princ (x)
  (let ((s (make-string-output-stream))) (princ x s) (get-output-stream-string s)))
(defun rd (text) (read (make-string-input-stream text)))
(defun slot-names (type) (mapcar #'car (get type '*struct-slots*)))

; The generated constructor, accessors, setters, predicate and copier
(check (defstruct point x (y 5)) 'point)
(setq p (make-point :x 1))
(check (list (point-x p) (point-y p)) '(1 5))
(check (list (point-x (make-point)) (point-y (make-point :y 2))) '(nil 2))
(check (setf (point-x p) 3) 3)
(check (point-x p) 3)
(check (list (point-p p) (point-p 5) (point-p (%make-struct 'other 1 2))) '(t nil nil))
(setq c (copy-point p))
(check (list (eq c p) (point-x c) (type-of c)) '(nil 3 point))
(setf (point-x c) 9)
(check (point-x p) 3)
(check (slot-names 'point) '(x y))
(check-error (make-point :z 1) "too many arguments")
(check-error (point-x) "too few arguments")
; a documentation string is skipped
(defstruct doc-struct "A structure with a documentation string." a b)
(check (slot-names 'doc-struct) '(a b))

; Init forms are closures over the DEFSTRUCT's environment, evaluated at each
; construction
(let ((n 0)) (defstruct counted (serial (setq n (+ n 1))) (base n)))
(check (list (counted-serial (make-counted)) (counted-serial (make-counted))) '(1 2))
(check (counted-base (make-counted :serial 'given)) 2)
(defun make-in-let () (let ((n 100)) (counted-serial (make-counted))))
(check (make-in-let) 3)
(check (counted-serial (make-counted :serial nil)) nil)

; :INCLUDE takes over the included slots first; defaults may be overridden
(defstruct (p3 (:include point)) z)
(check (slot-names 'p3) '(x y z))
(setq q (make-p3 :x 4 :z 6))
(check (list (p3-x q) (p3-y q) (p3-z q)) '(4 5 6))
(check (list (point-p q) (p3-p q)) '(nil t))
(check (point-x q) 4)
(check (out q) "#S(P3 X 4 Y 5 Z 6)")
(defstruct (p4 (:include point (y 7))))
(check (list (p4-y (make-p4)) (point-y (make-point))) '(7 5))
(defstruct (p5 (:include point y)))
(check (p5-y (make-p5)) nil)
(defstruct (p6 (:include p3 (z (* 2 3)))) w)
(check (out (make-p6 :w 1)) "#S(P6 X NIL Y 5 Z 6 W 1)")
(check-error (defstruct (p7 (:include point (w 7)))) "unknown slot name - W")
(check-error (defstruct (p7 (:include point 5))) "bad slot description - 5")
; a name without slots includes nothing
(defstruct (p8 (:include no-such-structure)) a)
(check (slot-names 'p8) '(a))

; :CONC-NAME replaces the prefix from where it stands
(defstruct (q1 (:conc-name qq)) a)
(check (qqa (make-q1 :a 9)) 9)
(defstruct (q2 (:include point) (:conc-name q2.)) a)
(check (list (q2-x (make-q2 :x 1)) (q2.a (make-q2 :a 2))) '(1 2))
(check (fboundp 'q2.x) nil)
; long prefixes make long names
(defun repeat-text (text n) (if (= n 0) "" (concatenate 'string text (repeat-text text (1- n)))))
(setq long-prefix (repeat-text "LONG" 24))
(eval (list 'defstruct (list 'long-names (list :conc-name (intern long-prefix))) 'a))
(check (funcall (intern (concatenate 'string long-prefix "A")) (make-long-names :a 3)) 3)

; Many slots: slot numbers beyond the small shared fixnums
(defun slot-list (n)
  (do ((i n (1- i)) (names nil (cons (intern (format nil "S~D" i)) names))) ((= i 0) names)))
(eval (cons 'defstruct (cons 'wide (slot-list 300))))
(setq w (make-wide :s300 'last :s1 'first))
(check (list (wide-s1 w) (wide-s300 w) (wide-s299 w)) '(first last nil))
(setf (wide-s299 w) 'set)
(check (%struct-ref w 299) 'set)

; The structure primitives
(setq s (%make-struct 'thing 1 2))
(check (list (%struct-ref s 0) (%struct-ref s 1) (%struct-ref s 2)) '(thing 1 2))
(check (%struct-set s 2 'two) 'two)
(check (%struct-ref s 2) 'two)
(check (list (%struct-type-p 'thing s) (%struct-type-p 'point s) (%struct-type-p 'thing 'thing))
       '(t nil nil))
(check (%struct-ref (%copy-struct s) 2) 'two)
(check (out (%make-struct 'empty)) "#S(EMPTY)")
(check-error (%struct-ref (make-point) 3) "bad structure reference - #S(POINT X NIL Y 5)")
(check-error (%struct-ref (make-point) -1) "bad structure reference - #S(POINT X NIL Y 5)")
(check-error (%struct-set s 3 1) "bad structure reference - #S(THING)")
(check-error (%struct-ref '(1) 0) "bad argument type - (1)")
(check-error (%struct-ref s 'x) "bad argument type - X")
(check-error (%struct-ref s) "too few arguments")
(check-error (%make-struct 5 1) "bad argument type - 5")
(check-error (%copy-struct "s") "bad argument type - \"s\"")
(check-error (%copy-struct s s) "too many arguments")
(check-error (%struct-type-p 5 s) "bad argument type - 5")

; Printing: slot names paired with values, escapes as in force
(check (out (make-point :x "a")) "#S(POINT X \"a\" Y 5)")
(check (out-princ (make-point :x "a")) "#S(POINT X a Y 5)")
(check (out (list (make-point) (make-point :y (make-point)))) "(#S(POINT X NIL Y 5) #S(POINT X NIL Y #S(POINT X NIL Y 5)))")
; the slot list and the slots are paired until either runs out
(check (out (%make-struct 'point 1)) "#S(POINT X 1)")
(check (out (%make-struct 'point 1 2 3)) "#S(POINT X 1 Y 2)")
; the type slot need not stay a symbol
(check (out (let ((x (%make-struct 'point 1))) (%struct-set x 0 7) x)) "#S(7)")
; a structure is a level of nesting, so *PRINT-LEVEL* ends a structure that
; contains itself
(check (let ((*print-level* 2)) (out (make-point :x '((1))))) "#S(POINT X (#) Y 5)")
(check (let ((*print-level* 1)) (out (list (make-point)))) "(#)")
(setq looped (make-point))
(setf (point-x looped) looped)
(check (let ((*print-level* 3)) (out looped)) "#S(POINT X #S(POINT X #S(POINT X # Y 5) Y 5) Y 5)")

; A print function prints the structure by itself: it gets the structure, the
; stream and the depth budget left
(defun show-tag (s stream depth) (format stream "<tag ~S ~S>" (tag-name s) depth))
(defstruct (tag (:print-function show-tag)) name)
(check (out (make-tag :name 'a)) "<tag A 32767>")
(check (out (list 1 (make-tag :name "b"))) "(1 <tag \"b\" 32766>)")
(check (let ((*print-level* 3)) (out (list (list (make-tag))))) "((<tag NIL 1>))")
; the name is looked up at print time, local functions first
(defstruct (later (:print-function show-later)) a)
(check-error (out (make-later)) "unbound function - SHOW-LATER")
(check (flet ((show-later (s stream depth) (princ "local" stream)))
         (let ((s (make-string-output-stream))) (prin1 (make-later) s) (get-output-stream-string s)))
       "local")
(defun show-later (s stream depth) (princ "global" stream))
(check (out (make-later)) "global")
(check (get 'later '*struct-print-function*) 'show-later)

; Reading #S(...): a call of the constructor with quoted values
(setq r (rd "#S(POINT X 9)"))
(check (list (point-p r) (point-x r) (point-y r)) '(t 9 5))
(check (point-x (rd "#s(point x (a b) y c)")) '(a b))
(check (point-y (rd "#S(POINT Y (A B))")) '(a b))
(check (point-x (rd (out (make-point :x "text")))) "text")
(check (p3-z (rd "#S(P3 Z 1 X 2)")) 1)
(check (out (rd "(#S(POINT) 1)")) "(#S(POINT X NIL Y 5) 1)")
(check-error (rd "#S(POINT X)") "bad structure initialization list - (POINT X)")
(check-error (rd "#S(5 X 1)") "bad structure initialization list - (5 X 1)")
(check-error (rd "#S()") "bad structure initialization list - NIL")
(check-error (rd "#S(POINT 5 1)") "expecting a slot name - 5")
(check-error (rd "#S(POINT Z 1)") "too many arguments")
(check-error (rd "#S(NO-SUCH-TYPE)") "unbound function - MAKE-NO-SUCH-TYPE")
(check (let ((*read-suppress* t)) (rd "#S(NO-SUCH-TYPE X)")) nil)

; Errors in the arguments; what was defined before an error stays defined
(check-error (defstruct (r :named)) "unknown option - :NAMED")
(check-error (defstruct (r (:foo))) "unknown option - (:FOO)")
(check-error (defstruct (r 5)) "bad option syntax - 5")
(check-error (defstruct (r ("x"))) "bad option syntax - (\"x\")")
(check-error (defstruct (r (:conc-name 5))) "expecting a symbol - 5")
(check-error (defstruct (r (:conc-name))) "expecting a symbol - (:CONC-NAME)")
(check-error (defstruct (r (:include "point"))) "expecting a structure name - \"point\"")
(check-error (defstruct (r (:print-function (lambda (s st d) nil)))) "expecting a print function name - (LAMBDA (S ST D) NIL)")
(check-error (defstruct 5) "expecting a structure name - 5")
(check-error (defstruct ("r")) "expecting a structure name - (\"r\")")
(check-error (defstruct) "too few arguments")
(check-error (defstruct partial a (b 1) 5 c) "bad slot description - 5")
(check-error (defstruct partial (5)) "bad slot description - (5)")
(check (list (fboundp 'partial-a) (fboundp 'partial-b) (fboundp 'partial-c) (fboundp 'make-partial))
       '(t t nil nil))

; The generated names are interned in the current package
(make-package "SHAPES" :use '("KORAL"))
(in-package "SHAPES")
(defstruct circle radius)
(in-package "USER")
(check (list (fboundp 'circle-radius) (fboundp (find-symbol "CIRCLE-RADIUS" "SHAPES"))) '(nil t))

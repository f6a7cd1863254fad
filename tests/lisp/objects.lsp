; Classes and instances: SEND and SEND-SUPER, the built-in methods, method
; frames (instance and class variables), :SHOW and :PRIN1, traced methods.

(defun out (x) (let ((s (make-string-output-stream))) (prin1 x s) (get-output-stream-string s)))
(defun shown (x) (let ((s (make-string-output-stream))) (send x :show s) (get-output-stream-string s)))
(defun prefix (text n) (subseq text 0 n))

; Class reading methods answered on Class itself: its methods see the eight
; instance variables of the class that receives the message
(send class :answer :fields '() '((list ivars cvars cvals superclass ivarcnt ivartotal pname)))
(send class :answer :messages '() '(messages))
(send class :answer :name '(n) '((setq pname n) self))

; The two built-in classes
(check (list (send object :class) (send class :class)) (list class class))
(check (send object :fields) (list nil nil nil nil 0 0 "OBJECT"))
(check (send class :fields)
       (list '(messages ivars cvars cvals superclass ivarcnt ivartotal pname) nil nil object 8 8 "CLASS"))
(check (mapcar #'car (send object :messages)) '(:isnew :class :show :prin1))
(check (list (type-of object) (objectp class) (objectp 'class)) '(object t nil))
(check-error (setq object 1) "can't assign/bind to constant - OBJECT")

; A class with instance variables; methods see them as variables, SELF is the
; receiver, RETURN-FROM the selector leaves the method
(setq counter (send class :new '(count step)))
(check (send counter :fields) (list '(count step) nil nil object 2 2 nil))
(send counter :answer :isnew '(&optional (n 0)) '((setq count n step 1) self))
(send counter :answer :next '() '((setq count (+ count step))))
(send counter :answer :count '() '(count))
(send counter :answer :me '() '(self))
(send counter :answer :early '() '((return-from :early 'left) 'not-here))
(setq c1 (send counter :new))
(setq c2 (send counter :new 10))
(check (list (send c1 :next) (send c1 :next) (send c2 :next)) '(1 2 11))
(check (list (send c1 :count) (send c2 :count)) '(2 11))
(check (eq (send c1 :me) c1) t)
(check (send c1 :early) 'left)
(check (send c1 :class) counter)
; a new instance has NIL in every variable
(setq plain (send class :new '(p q)))
(send plain :answer :raw '() '((list p q)))
(check (send (send plain :new) :raw) '(nil nil))
(check-error (send counter :new 1 2) "too many arguments")

; Parameters, LET bindings and special variables shadow instance variables;
; SETQ of a name that is not a variable of the method assigns the global value
(send counter :answer :shadow '(count) '((list count (let ((step 'let)) step) step)))
(check (send c1 :shadow 'param) '(param let 1))
(send counter :answer :set-global '(v) '((setq not-an-ivar v)))
(send c1 :set-global 'global)
(check not-an-ivar 'global)
; a closure made in a method keeps the method frame
(send counter :answer :adder '() '((lambda (n) (setq count (+ count n)))))
(setq add-to-c1 (send c1 :adder))
(funcall add-to-c1 100)
(check (send c1 :count) 102)
; optional and keyword parameters
(send counter :answer :args '(a &optional (b 2) &key k) '((list a b k)))
(check (send c1 :args 1 3 :k 4) '(1 3 4))

; A subclass inherits methods and appends its variables; methods of the
; superclass see only their own class's variables
(setq stepper (send class :new '(limit) '() counter))
(check (send stepper :fields) (list '(limit) nil nil counter 1 3 nil))
(send stepper :answer :isnew '(n) '((send-super :isnew 0) (setq limit n step 5) self))
(send stepper :answer :next '() '((if (< count limit) (send-super :next) 'stop)))
(send stepper :answer :limit '() '(limit))
(send counter :answer :peek-limit '() '(limit))
(setq s1 (send stepper :new 7))
(check (list (send s1 :next) (send s1 :next) (send s1 :next)) '(5 10 stop))
(check (send s1 :limit) 7)
(check-error (send s1 :peek-limit) "unbound variable - LIMIT")
(check (shown s1) (format nil "Object is ~S, Class is ~S~%  LIMIT = 7~%  COUNT = 10~%  STEP = 5~%" s1 stepper))
; SEND-SUPER starts above the class holding the method, whatever the
; receiver's class
(setq base (send class :new '()))
(setq middle (send class :new '() '() base))
(setq leaf (send class :new '() '() middle))
(send base :answer :who '() '('base))
(send middle :answer :who '() '((list 'middle (send-super :who))))
(send leaf :answer :who '() '((list 'leaf (send-super :who))))
(check (send (send leaf :new) :who) '(leaf (middle base)))
(check (send (send middle :new) :who) '(middle base))
(check-error (send-super :who) "not in a method")
(send base :answer :up '() '((send-super :who)))
(check-error (send (send base :new) :up) "no method for this message - :WHO")

; Class variables are shared by all instances of the class and subclasses
(setq shared (send class :new '(own) '(total)))
(check (length (send shared :fields)) 7)
(check (out (third (send shared :fields))) "#(NIL)")
(send shared :answer :add '(n) '((setq own n total (+ (or total 0) n))))
(send shared :answer :total '() '(total))
(setq sub-shared (send class :new '() '() shared))
(setq a (send shared :new))
(setq b (send sub-shared :new))
(send a :add 2)
(send b :add 3)
(check (list (send a :total) (send b :total)) '(5 5))

; :ANSWER replaces a method in place
(setq count-before (length (send counter :messages)))
(send counter :answer :next '() '('replaced))
(check (list (send c1 :next) (length (send counter :messages))) (list 'replaced count-before))
(check (car (assoc :next (send counter :messages))) :next)

; :NEW answered by a metaclass (a subclass of Class) changes how the
; instances of its classes are made; :ISNEW is still sent to what it returns,
; with no arguments left
(setq meta (send class :new '() '() class))
(setq made (send meta :new '(tag)))
(check (send made :fields) (list '(tag) nil nil object 1 1 nil))
(send made :answer :isnew '() '((setq tag (cons 'isnew tag)) self))
(send made :answer :init '(x) '((setq tag (list x))))
(send made :answer :tag '() '(tag))
(check (send (send made :new) :tag) '(isnew))
(check-error (send made :new 'given) "too many arguments")
(send meta :answer :new '(x) '((let ((o (send-super :new))) (send o :init x) o)))
(check (send (send made :new 'given) :tag) '(isnew given))
(send meta :answer :new '() '(nil))
(check (send made :new) nil)
(send meta :answer :new '() '(5))
(check-error (send made :new) "bad argument type - 5")

; Printing: the default :PRIN1 and answered ones
(check (prefix (out object) 17) "#<class OBJECT: #")
(check (prefix (out counter) 14) "#<class ???: #")
(check (prefix (out c1) 17) "#<a ??? object: #")
(send counter :name "COUNTER")
(check (list (prefix (out counter) 18) (prefix (out c1) 14)) '("#<class COUNTER: #" "#<a COUNTER: #"))
(check (char (out c1) (1- (length (out c1)))) #\>)
(check (equal (out c1) (out c2)) nil)
(send counter :answer :prin1 '(&optional stream) '((format stream "<counter ~S>" count)))
(check (out (list c1 c2)) "(<counter 102> <counter 11>)")
(check (format nil "~A and ~S" c2 c2) "<counter 11> and <counter 11>")
(setq bare (send (send class :new '()) :new))
(check (shown bare) (format nil "Object is ~S, Class is ~S~%" bare (send bare :class)))

; Traced methods: *TRACELIST* holds (class selector)
(defun traced (thunk)
  (let ((*trace-output* (make-string-output-stream)))
    (funcall thunk)
    (get-output-stream-string *trace-output*)))
(setq *tracelist* (list (list counter :count)))
(check (traced (lambda () (send c2 :count)))
       (format nil "Entering: COUNTER,COUNT, Argument list: (<counter 11>)~%Exiting: COUNT, Value: 11~%"))
(check (traced (lambda () (send c2 :me))) "")
(setq *tracelist* nil)

; Errors
(check-error (send 5 :show) "bad argument type - 5")
(check-error (send c1 5) "bad argument type - 5")
(check-error (send c1) "too few arguments")
(check-error (send c1 :no-such-selector) "no method for this message - :NO-SUCH-SELECTOR")
(check-error (send (send object :new) :isnew 1) "too many arguments")
(check-error (send c1 :class 1) "too many arguments")
(check-error (send object :show 5) "bad argument type - 5")
(check-error (send class :new 5) "bad argument type - 5")
(check-error (send class :new '(a) 5) "bad argument type - 5")
(check-error (send class :new '(a) nil 5) "bad argument type - 5")
(check-error (send class :new '(a) nil c1) "bad value for instance variable count")
(check-error (send class :new '(a) nil object 1) "too many arguments")
(check-error (send counter :answer 5 nil nil) "bad argument type - 5")
(check-error (send counter :answer :m 5 nil) "bad argument type - 5")
(check-error (send counter :answer :m nil 5) "bad argument type - 5")
(check-error (send counter :answer :m '(5) nil) "bad formal argument list")
(check (assoc :m (send counter :messages)) nil)
; methods that are not functions of kind LAMBDA
(send counter :answer :broken '() '())
(rplacd (assoc :broken (send counter :messages)) nil)
(check-error (send c1 :broken) "bad method - NIL")
(rplacd (assoc :broken (send counter :messages)) 5)
(check-error (send c1 :broken) "bad method - 5")
(defmacro a-macro () nil)
(rplacd (assoc :broken (send counter :messages)) (symbol-function 'a-macro))
(check (prefix (let ((*error-output* (make-string-output-stream)))
                 (errset (send c1 :broken) t)
                 (get-output-stream-string *error-output*))
               27)
       "error: bad method - #<Closu")
; a count that is not a fixnum
(setq odd (send class :new '(x)))
(send class :answer :spoil '() '((setq ivartotal 'many) self))
(send odd :spoil)
(check-error (send odd :new) "bad value for instance variable count")
; an instance made before its class was given more variables
(setq grown (send class :new '(x)))
(send grown :answer :z '() '(z))
(setq old-instance (send grown :new))
(send grown :isnew '(x y z))
(check (send (send grown :new) :z) nil)
(check-error (send old-instance :z) "bad value for instance variable count")

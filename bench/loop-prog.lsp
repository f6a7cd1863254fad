; A million iterations of a PROG and GO loop (compare with loop-do.lsp).
(defun count-up (n)
  (prog ((i 0))
   again
     (if (= i n) (return i))
     (setq i (+ i 1))
     (go again)))
(count-up 1000000)

; A million iterations of a DO loop (compare with loop-prog.lsp).
(defun count-up (n)
  (do ((i 0 (+ i 1)))
      ((= i n) i)))
(count-up 1000000)

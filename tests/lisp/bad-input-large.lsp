; Bad input of a large size: deep nesting and long outputs. Too slow to run
; with a collection at every allocation, so these run only normally.

(defun read-text (text) (read (make-string-input-stream text)))
(defun repeated (n c)
  (let ((s (make-string-output-stream)))
    (dotimes (i n) (write-char c s))
    (get-output-stream-string s)))

; Deep nesting ends at the stack limit in the reader, the printer and EQUAL
(check-error (read-text (repeated 20000 #\()) "evaluation stack overflow")
(defun nest (n x) (dotimes (i n x) (setq x (list x))))
(setq deep (nest 5000 'core))
(check-error (flatsize deep) "evaluation stack overflow")
(check-error (equal deep (nest 5000 'core)) "evaluation stack overflow")
(check (let ((*print-level* 2)) (flatsize deep)) 5)

; A huge token keeps its first 100 characters
(check (flatc (read-text (repeated 5000 #\a))) 100)

; Collecting a very long string output
(check-error (get-output-stream-string
              (let ((s (make-string-output-stream)))
                (dotimes (i 1000001) (write-char #\x s))
                s))
             "too long to process")

(check (+ 1 2) 3)

(report)
(exit)

(*---
text
---*)
S : String = 'a'#9'b' + sLineBreak + 'c' + LineEnding // end
;

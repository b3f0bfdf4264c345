const
  A = 'a'#13#10 +
      'b';
  N: array[0..1] of string[9] = ('x', 'y');
var T: AnsiString = '';

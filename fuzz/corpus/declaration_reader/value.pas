{ first line
second line }
  MyString := 'first line'#13#10 +
              'It''s here'#13#10 +
              #13#10 +
              '';

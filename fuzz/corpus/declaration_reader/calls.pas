  Query.SQL.Clear;
  Query.SQL.Add('select *');
  Query.SQL.Add('from t');
  SB.AppendLine('it''s');

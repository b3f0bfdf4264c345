  Query.SQL.Text := '''
    select *
      from t

    where x = '''''''''
    ''' + #$0D#$0a + #233#128512;

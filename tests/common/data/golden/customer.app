[CUSTOMER]
Company=Águas Claras S.A.
Address=Rua das Flores, 100
Complement=Galpão 2
City=Joinville
State=SC
Zip=89200-000
Country=Brasil
Home Page=https://aguas.example
Name=Ana Souza
Function=Engenheira
Department=Manutenção
Telephone=+55 47 3000-0000
Cellular=+55 47 99999-0000
Fax=
Bip=
E-Mail=ana@aguas.example

[CUSTOMER]
Company=
Address=
Complement=
City=
State=
Zip=
Country=
Home Page=
Name=
Function=
Department=
Telephone=
Cellular=
Fax=
Bip=
E-Mail=

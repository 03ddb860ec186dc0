[CUSTOMER]
Company=Lindqvar Mills
City=Tervel

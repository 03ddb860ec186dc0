[ENDUSER]
Company=Lindqvar Mills

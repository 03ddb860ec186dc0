[APPLICATION]
Title=Linha de envase
Version=1.2
Date=14/03/2024
Description=Bombas e esteiras € 2024
Comment=Ajuste = revisado

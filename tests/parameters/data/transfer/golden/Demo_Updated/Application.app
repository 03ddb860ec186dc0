[APPLICATION]
Title=Água gelada
Version=1
Date=2024-05-02
Description=Chilled water plant
Comment=Pumps and fans

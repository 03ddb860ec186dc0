[APPLICATION]
Title=
Version=
Date=
Description=
Comment=

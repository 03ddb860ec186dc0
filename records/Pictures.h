#pragma once

#include <QString>

// The pictures of the drive and motor windows, in the Graphics folder's "Jpg" folder: one
// per model of the model list (<model>.jpg), Motor.jpg and Servomotor.jpg. Reads
// MyTarvenhold (the Graphics folder).

// A YBN-04 or YBN-05 drives a servomotor; every other model, and no model, a motor.
bool drivesServomotor(const QString &model);
// The picture of a model of the model list; "" for any other text, so that no path is
// built from a stray model text of a record file.
QString drivePicturePath(const QString &model);
// Motor.jpg or Servomotor.jpg.
QString motorPicturePath(bool servomotor);

/*
 * Builds picture paths from the Graphics folder and a model or motor kind. Whether the file exists
 * is not checked here, so a path that is not empty may still name a missing picture.
 */
#include "Pictures.h"

#include "common/DriveModels.h"
#include "common/Lists.h"
#include "common/Settings.h"

namespace {

QString pictureFolder()
{
    return MyTarvenhold.strGraphics + QStringLiteral("/Jpg/");
}

} // namespace

bool drivesServomotor(const QString &model)
{
    return model == model::YBN04 || model == model::YBN05;
}

QString drivePicturePath(const QString &model)
{
    if (!driveModelList().contains(model))
        return {};
    return pictureFolder() + model + QStringLiteral(".jpg");
}

QString motorPicturePath(bool servomotor)
{
    return pictureFolder()
        + (servomotor ? QStringLiteral("Servomotor.jpg") : QStringLiteral("Motor.jpg"));
}

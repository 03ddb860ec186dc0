#include "DeviceLink.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

DeviceLink::~DeviceLink()
{
    if (m_link.isEmpty())
        return;
    // Only our own link goes: another simulator may have taken the name meanwhile.
    if (QFileInfo(m_link).symLinkTarget() == QFileInfo(m_device).absoluteFilePath())
        ::unlink(QFile::encodeName(m_link).constData());
}

bool DeviceLink::create(const QString &link, const QString &device, QString *error)
{
    const QString path = QFileInfo(link).absoluteFilePath();
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::lstat(name.constData(), &info) == 0 && !S_ISLNK(info.st_mode)) {
        *error = QStringLiteral("%1 exists and is not a link; it is left alone").arg(path);
        return false;
    }
    // Made beside the final name and renamed over it, so the name never points nowhere.
    const QByteArray temporary = name + ".tmp-" + QByteArray::number(qint64(::getpid()));
    ::unlink(temporary.constData());
    if (::symlink(QFile::encodeName(device).constData(), temporary.constData()) != 0
        || ::rename(temporary.constData(), name.constData()) != 0) {
        *error = QStringLiteral("cannot make the link %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(temporary.constData());
        return false;
    }
    m_link = path;
    m_device = device;
    return true;
}

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <unistd.h>

// The whole of a file, or "<missing>" when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// All that comes through the pipe's end `fd` until its other end closes; the end is closed.
inline QByteArray readAllFrom(int fd)
{
    QByteArray all;
    char buffer[1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        all.append(buffer, n);
    ::close(fd);
    return all;
}

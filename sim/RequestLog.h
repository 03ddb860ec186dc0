#pragma once

#include "Protocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// What the drive at the address made of a request, before any fault spoiled the answer.
enum class Outcome {
    Answered, // a read answered with the value
    Acknowledged, // a write accepted and stored
    Refused, // a write refused: read-only, out of range, refused by a rule, or a
             // write frame that failed its checks
    NoDrive, // no drive at the address: silence
    NoSuchItem, // an item the drive does not have, or asked with another drive's type
                // id: silence or NAK as the network's policies say
    Silenced, // a silence fault swallowed the request
    Garbled, // not a request: a frame that failed its checks, or one cut short
};

// One request as the simulator received it.
struct LoggedRequest
{
    qint64 atMs = 0; // since the simulator started
    std::optional<RequestKind> request; // none for a garbled frame
    int address = -1;
    std::optional<ItemId> item; // none when the code names no item
    char typeId = 0;
    std::uint16_t value = 0; // the value written
    // 1 for a new request; 2, 3, ... while the same frame comes again before a sound
    // answer to it has gone out, i.e. the master's repeats.
    int attempt = 1;
    Outcome outcome = Outcome::Garbled;
    QStringList faults; // names of the faults applied
    QByteArray frame; // the request's bytes
    QByteArray answer; // the bytes sent back (empty: nothing)

    bool isRead() const { return request == RequestKind::Read; }
    bool isWrite() const { return request == RequestKind::Write; }

    // One line of the log file, and back.
    QString toLine() const;
    static std::optional<LoggedRequest> fromLine(const QString &line);
};

using RequestLog = std::vector<LoggedRequest>;

QString nameOf(Outcome outcome);

} // namespace sim

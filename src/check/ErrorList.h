#pragma once

#include "check/CheckLocation.h"

#include <QString>
#include <QStringList>

namespace keelwise::check {

// The messages of one check run in the order found. Only the first
// Capacity are kept for the text; every message counts.
class ErrorList {
public:
    static constexpr int Capacity = 150;

    void add(const QString& message, CheckLocation location = {});
    int count() const { return count_; }
    // The error list text, lines joined by CR LF, without a final line end.
    QString text() const;
    // The record each line of text() names.
    CheckLocations lineLocations() const;

private:
    QStringList kept_;
    CheckLocations keptLocations_;
    int count_ = 0;
};

}  // namespace keelwise::check

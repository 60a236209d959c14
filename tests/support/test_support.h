#pragma once

#include <QString>

// Where tests find their small fixture files and where they may write pictures for a person
// to look at.
inline QString fixturePath(const QString &name)
{
    return QStringLiteral(TAVVIK_FIXTURES_DIR "/") + name;
}

inline QString buildOutputPath(const QString &name)
{
    return QStringLiteral(TAVVIK_BUILD_OUTPUT_DIR "/") + name;
}

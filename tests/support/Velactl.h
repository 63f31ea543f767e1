#pragma once
// velactl run by a test: the path comes from the test target (VELACTL_PATH).
#include "TestSupport.h"

#ifndef VELACTL_PATH
#error "a test that runs velactl defines VELACTL_PATH"
#endif

namespace vela::test {

inline ProgramRun velactl(const QStringList& args, const QByteArray& input = {}, const QString& workingDir = {})
{
    return runProgram(QStringLiteral(VELACTL_PATH), args, input, workingDir);
}

} // namespace vela::test

#pragma once
// What a programming run tells the one who started it while it goes on.
#include <QString>

namespace vela::firmware {

/// @brief Receives a programming run's status texts (English: the translation keys) and how
/// far the record stream is. The defaults do nothing.
class LoaderHost {
public:
    virtual ~LoaderHost() = default;
    virtual void ShowStatus(const QString& text) { (void)text; }
    /// done of total bytes of the record stream are on their way to the instrument.
    virtual void ShowProgress(qint64 done, qint64 total)
    {
        (void)done;
        (void)total;
    }
};

} // namespace vela::firmware

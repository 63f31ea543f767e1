#pragma once
// Scripted dialogs and a settings folder of the test's own for the designer's tests.
#include "TestSupport.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace vela::test {

class DesignerFixture : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        ASSERT_TRUE(m_config.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Vela"));
        QCoreApplication::setApplicationName(QStringLiteral("Tabulon"));
    }
    [[nodiscard]] QString configDir() const { return m_config.path(); }

private:
    QTemporaryDir m_config;
};

} // namespace vela::test

/*
 * Runs one modal spelling window per check and keeps the resulting text; the checker belongs to
 * this object, so words ignored in one check stay accepted in the next.
 */
#include "platform/spell/TVSSpell.h"

#include "platform/spell/TfmSpellCheck.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

namespace fire {

TVSSpell::TVSSpell(QWidget* parent) : QObject(parent) {}

void TVSSpell::CheckText(const QString& text)
{
    text_ = text;
    auto* owner = qobject_cast<QWidget*>(parent());
    TfmSpellCheck window(checker_, text, owner ? owner : QApplication::activeWindow());
    // The window searches while being constructed, so a text without errors never opens it.
    if (window.hasError() && window.exec() == QDialog::Accepted)
        text_ = window.text();
}

void TVSSpell::SetCustomDictionary(int slot, const QString& fileName)
{
    checker_.setCustomDictionary(slot, fileName);
}

void TVSSpell::AttachCustomDictionary(int slot, const QString& fileName)
{
    if (QFileInfo::exists(fileName))
        SetCustomDictionary(slot, fileName);
}

} // namespace fire

/*
 * Names the application and its organisation for the settings store and makes Russian the default
 * locale. It then installs Qt's own Russian translation as a named child of the application
 * object, and fits the file dialogs when the application has widgets.
 */
#include "game/ProgramSetup.h"

#include "game/FileDialogLook.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

bool SetUpApplication() {
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgramApplicationName));
    QCoreApplication::setOrganizationName(QString::fromLatin1(ProgramOrganizationName));

    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    // Set up once: a second call finds the translation already in place.
    const QString name = u"QtRussian"_s;
    if (qApp != nullptr && qApp->findChild<QTranslator*>(name) != nullptr)
        return true;
    auto* qtTexts = new QTranslator(qApp);
    qtTexts->setObjectName(name);
    // QTranslator tries qtbase joined by "_" to the locale's names, qtbase_ru_RU and then
    // qtbase_ru, in Qt's installed translations folder; found stays false when none loads.
    const bool found = qtTexts->load(russian, u"qtbase"_s, u"_"_s,
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (found)
        QCoreApplication::installTranslator(qtTexts);
    // A QCoreApplication with no widgets skips the file-dialog fitting.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        FitEveryFileDialog();
    return found;
}

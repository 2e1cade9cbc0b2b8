#pragma once

#include "app/resource_path.h"

#include <QDialog>
#include <QString>

// What the program is, who makes it and how to reach them: banner, name and
// version, features, licence, contact links, close button and donation box.
// Built complete for each opening, in the opener's theme and language.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    using AssetResolver = ::AssetResolver;

    // resolve_asset finds the image files; resource_path unless a caller
    // (a test) looks elsewhere. Missing images leave their row out.
    explicit AboutDialog(bool is_dark = false, QWidget* parent = nullptr,
                         const QString& lang = QStringLiteral("es"),
                         const AssetResolver& resolve_asset = {});

    const QString& lang() const { return _lang; }

private:
    QString _lang;
};

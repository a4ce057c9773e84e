#include "platform/ui/catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>
#include <QVariant>
#include <map>
#include <vector>

namespace ui {

namespace {

// Where the build puts the catalogues, inside the module.
const QString kCatalogueFolder = QStringLiteral(":/demonstrativo/i18n");

struct Binding {
    QPointer<QObject> target;
    QByteArray property;
    TextId text;
};
struct Callback {
    QPointer<QObject> owner;
    std::function<void()> run;
};

struct State {
    int current = 1;
    QPointer<QTranslator> module;
    QPointer<QTranslator> qt;
    std::vector<Binding> bindings;
    std::vector<Callback> callbacks;
};

State& state() {
    static State s;
    return s;
}

// Catalogue files by language number: "demonstrativo_2_es.qm" is language 2, locale es.
const std::map<int, QString>& catalogueFiles() {
    static const std::map<int, QString> files = [] {
        std::map<int, QString> found;
        static const QRegularExpression name(QStringLiteral("^demonstrativo_(\\d+)_(\\w+)\\.qm$"));
        for (const QString& file : QDir(kCatalogueFolder).entryList({QStringLiteral("*.qm")}, QDir::Files)) {
            const QRegularExpressionMatch m = name.match(file);
            if (m.hasMatch()) found.emplace(m.captured(1).toInt(), file);
        }
        return found;
    }();
    return files;
}

QString localeName(int language) {
    if (language == 1) return QStringLiteral("pt_BR");
    const auto it = catalogueFiles().find(language);
    if (it == catalogueFiles().end()) return QString();
    static const QRegularExpression name(QStringLiteral("^demonstrativo_\\d+_(\\w+)\\.qm$"));
    return name.match(it->second).captured(1);
}

void removeTranslators() {
    State& s = state();
    for (QPointer<QTranslator>* t : {&s.module, &s.qt}) {
        if (!*t) continue;
        QCoreApplication::removeTranslator(t->data());
        delete t->data();
        *t = nullptr;
    }
}

void prune(State& s) {
    std::erase_if(s.bindings, [](const Binding& b) { return b.target.isNull(); });
    std::erase_if(s.callbacks, [](const Callback& c) { return c.owner.isNull(); });
}

void renew() {
    State& s = state();
    prune(s);
    const std::vector<Binding> bindings = s.bindings;
    for (const Binding& b : bindings)
        if (b.target) b.target->setProperty(b.property.constData(), b.text.text());
    const std::vector<Callback> callbacks = s.callbacks;
    for (const Callback& c : callbacks)
        if (c.owner) c.run();
}

}  // namespace

QString TextId::text() const {
    return QCoreApplication::translate(context, source);
}

void Catalogue::apply(int language) {
    State& s = state();
    removeTranslators();
    const auto file = catalogueFiles().find(language);
    s.current = language == 1 || file != catalogueFiles().end() ? language : 1;
    if (QCoreApplication::instance()) {
        if (file != catalogueFiles().end()) {
            auto* translator = new QTranslator(QCoreApplication::instance());
            if (translator->load(file->second, kCatalogueFolder)) {
                QCoreApplication::installTranslator(translator);
                s.module = translator;
            } else {
                delete translator;
            }
        }
        // Qt's own texts for the language's locale; English needs none.
        const QString locale = localeName(s.current);
        auto* qt = new QTranslator(QCoreApplication::instance());
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (qt->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
            qt->load(QLocale(locale), QStringLiteral("qt"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(qt);
            s.qt = qt;
        } else {
            delete qt;
        }
    }
    renew();
}

int Catalogue::current() {
    return state().current;
}

QList<int> Catalogue::languages() {
    QList<int> numbers = {1};
    for (const auto& [number, file] : catalogueFiles())
        if (number != 1) numbers << number;
    return numbers;
}

QLocale Catalogue::locale(int language) {
    const QString name = localeName(language);
    return name.isEmpty() ? QLocale::c() : QLocale(name);
}

void Catalogue::release() {
    removeTranslators();
    state().current = 1;
}

QString columnTitle(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    return QCoreApplication::translate("ColumnTitles", utf8.constData());
}

void bindText(QObject* target, const char* property, TextId text) {
    State& s = state();
    prune(s);
    target->setProperty(property, text.text());
    for (Binding& b : s.bindings) {
        if (b.target == target && b.property == property) {
            b.text = text;
            return;
        }
    }
    s.bindings.push_back({target, QByteArray(property), text});
}

void onLanguageChange(QObject* owner, std::function<void()> callback) {
    State& s = state();
    prune(s);
    callback();
    s.callbacks.push_back({owner, std::move(callback)});
}

}  // namespace ui

#include "platform/report/report.h"

#include "platform/core/error.h"
#include "platform/report/device.h"
#include "platform/report/filler.h"
#include "platform/report/page.h"
#include "platform/report/pdf_device.h"
#include "platform/report/pipeline.h"
#include "platform/report/printer_device.h"

namespace report {

Label& Band::addLabel(const QString& name, const QString& caption, double left, double top, double width,
                      double height) {
    Label& l = add<Label>(name);
    l.setCaption(caption);
    l.setGeometry(left, top, width, height);
    if (width <= 0) l.setAutoSize(true);
    return l;
}

DBText& Band::addDBText(const QString& name, const QString& field, double left, double top, double width,
                        double height) {
    DBText& t = add<DBText>(name);
    t.setDataField(field);
    t.setGeometry(left, top, width, height);
    return t;
}

DBCalc& Band::addDBCalc(const QString& name, const QString& field, double left, double top, double width,
                        double height) {
    DBCalc& c = add<DBCalc>(name);
    c.setDataField(field);
    c.setGeometry(left, top, width, height);
    return c;
}

Line& Band::addLine(const QString& name, double left, double top, double width, double height) {
    Line& l = add<Line>(name);
    l.setGeometry(left, top, width, height);
    return l;
}

Shape& Band::addShape(const QString& name, const QColor& fill, double left, double top, double width,
                      double height) {
    Shape& s = add<Shape>(name);
    s.setBrushColor(fill);
    s.setGeometry(left, top, width, height);
    return s;
}

Element* Band::findElement(const QString& name) const {
    for (const auto& e : elements_)
        if (e->name().compare(name, Qt::CaseInsensitive) == 0) return e.get();
    return nullptr;
}

Group::Group(QString name, QString breakField)
    : name_(std::move(name)),
      field_(std::move(breakField)),
      header_(BandType::GroupHeader, QString()),
      footer_(BandType::GroupFooter, QString()) {
    header_.group_ = this;
    footer_.group_ = this;
}

Report::Report()
    : pageHeader_(BandType::PageHeader, QStringLiteral("PageHeader")),
      detail_(BandType::Detail, QStringLiteral("Detail")),
      pageFooter_(BandType::PageFooter, QStringLiteral("PageFooter")),
      summary_(BandType::Summary, QStringLiteral("Summary")) {}

Report::~Report() = default;

void Report::setPaperSize(double width, double height) {
    paperWidth_ = width;
    paperHeight_ = height;
}

double Report::pageWidth() const {
    return orientation_ == Orientation::Portrait ? paperWidth_ : paperHeight_;
}
double Report::pageHeight() const {
    return orientation_ == Orientation::Portrait ? paperHeight_ : paperWidth_;
}

void Report::setMargins(double top, double bottom, double left, double right) {
    mTop_ = top;
    mBottom_ = bottom;
    mLeft_ = left;
    mRight_ = right;
}

Group& Report::addGroup(const QString& name, const QString& breakField) {
    groups_.push_back(std::make_unique<Group>(name, breakField));
    Group& g = *groups_.back();
    g.header().setName(name + QStringLiteral("Header"));
    g.footer().setName(name + QStringLiteral("Footer"));
    return g;
}

Group* Report::findGroup(const QString& name) const {
    for (const auto& g : groups_)
        if (g->name().compare(name, Qt::CaseInsensitive) == 0) return g.get();
    return nullptr;
}

Band* Report::findBand(const QString& name) {
    for (Band* b : {&pageHeader_, &detail_, &pageFooter_, &summary_})
        if (b->name().compare(name, Qt::CaseInsensitive) == 0) return b;
    for (const auto& g : groups_) {
        if (g->header().name().compare(name, Qt::CaseInsensitive) == 0) return &g->header();
        if (g->footer().name().compare(name, Qt::CaseInsensitive) == 0) return &g->footer();
    }
    return nullptr;
}

Band& Report::band(const QString& name) {
    Band* b = findBand(name);
    if (!b) throw core::Exception(QStringLiteral("Relatório: a banda \"%1\" não existe.").arg(name));
    return *b;
}

Element* Report::findElement(const QString& name) {
    for (Band* b : {&pageHeader_, &detail_, &pageFooter_, &summary_})
        if (Element* e = b->findElement(name)) return e;
    for (const auto& g : groups_) {
        if (Element* e = g->header().findElement(name)) return e;
        if (Element* e = g->footer().findElement(name)) return e;
    }
    return nullptr;
}

void Report::missingElement(const QString& name) {
    throw core::Exception(QStringLiteral("Relatório: o elemento \"%1\" não existe.").arg(name));
}

int Report::fieldIndex(const QString& name) const {
    return pipeline_ ? pipeline_->fieldIndex(name) : -1;
}

QVariant Report::fieldValue(int index) const {
    if (!contextRow_ || index < 0 || index >= static_cast<int>(contextRow_->size())) return {};
    return (*contextRow_)[static_cast<size_t>(index)];
}

QVariant Report::fieldValue(const QString& name) const {
    if (!contextRow_ || !pipeline_) return {};
    const int i = pipeline_->fieldIndex(name);
    if (i < 0 || i >= static_cast<int>(contextRow_->size())) return {};
    return (*contextRow_)[i];
}

DocumentInfo Report::documentInfo(const Outline* outline) {
    DocumentInfo info;
    info.name = documentName_;
    info.pageWidth = pageWidth();
    info.pageHeight = pageHeight();
    info.fonts = &fonts_;
    info.title = properties_.title.isEmpty() ? documentName_ : properties_.title;
    info.subject = properties_.subject;
    info.author = properties_.author;
    info.creator = properties_.creator;
    info.outline = outline;
    return info;
}

int Report::run(Device& device) {
    Filler filler(*this);
    try {
        filler.start();
        const DocumentInfo info = documentInfo(&filler.outline());
        device.begin(info);
        while (const Page* page = filler.nextPage()) device.addPage(*page);
        device.end(filler.pageCount());
    } catch (...) {
        device.abort();
        throw;
    }
    return filler.pageCount();
}

void Report::print() {
    const QString type = deviceType_.trimmed();
    if (type.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0) {
        if (!screenHandler_)
            throw core::Exception(QStringLiteral("Relatório: não há visualizador para a saída em tela."));
        screenHandler_();
    } else if (type.compare(QLatin1String("PDFFile"), Qt::CaseInsensitive) == 0) {
        if (outputFileName_.isEmpty())
            throw core::Exception(QStringLiteral("Relatório: informe o nome do arquivo PDF."));
        PdfDevice device(outputFileName_);
        run(device);
    } else if (type.compare(QLatin1String("Printer"), Qt::CaseInsensitive) == 0) {
        PrinterDevice device(*this);
        run(device);
    } else {
        throw core::Exception(
            QStringLiteral("Relatório: dispositivo de saída desconhecido \"%1\".").arg(deviceType_));
    }
}

}  // namespace report

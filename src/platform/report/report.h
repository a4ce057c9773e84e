#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/elements.h"
#include "platform/report/font.h"
#include "platform/report/sheet_layout.h"

namespace sheet {
class XlsxWriter;
}

namespace report {

class DataPipeline;
class Device;
class FillContext;
class Page;
class Report;

enum class BandType { PageHeader, Detail, PageFooter, Summary, GroupHeader, GroupFooter };

// A horizontal strip of a page as designed. Its before-print hook runs each time the band is about
// to print; through the filling's context it may set captions and values and hide or show the band
// and its elements, for that filling only.
class Band {
  public:
    Band(BandType type, QString name) : type_(type), name_(std::move(name)) {}
    BandType type() const { return type_; }
    const QString& name() const { return name_; }
    void setName(const QString& n) { name_ = n; }
    Group* group() const { return group_; }

    double height() const { return height_; }  // mm
    void setHeight(double h) { height_ = h; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // The band grows to hold its wrapped texts (and pushes what follows down).
    bool stretches() const { return stretch_; }
    void setStretch(bool s) { stretch_ = s; }
    // A group header repeated at the top of a page takes this height (its continuation elements may
    // need room that the header where the group begins does not); negative for the band's height.
    double continuedHeight() const { return continuedHeight_ < 0 ? height_ : continuedHeight_; }
    void setContinuedHeight(double h) { continuedHeight_ = h; }

    std::function<void(FillContext&)> beforePrint;

    template <class T>
    T& add(const QString& name) {
        auto e = std::make_unique<T>(name);
        T& ref = *e;
        e->band_ = this;
        elements_.push_back(std::move(e));
        return ref;
    }
    // Shorthands for the common elements.
    Label& addLabel(const QString& name, const QString& caption, double left, double top, double width = 0,
                    double height = 0);
    DBText& addDBText(const QString& name, const QString& field, double left, double top, double width,
                      double height);
    DBCalc& addDBCalc(const QString& name, const QString& field, double left, double top, double width,
                      double height);
    Line& addLine(const QString& name, double left, double top, double width, double height = 0);
    Shape& addShape(const QString& name, const QColor& fill, double left, double top, double width,
                    double height);

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    Element* findElement(const QString& name) const;

  private:
    friend class Report;
    friend class Group;
    BandType type_;
    QString name_;
    Group* group_ = nullptr;
    double height_ = 0;
    double continuedHeight_ = -1;
    bool visible_ = true;
    bool stretch_ = false;
    std::vector<std::unique_ptr<Element>> elements_;
};

// A level of grouping: a new group starts whenever the value of the break field changes. Its
// footer prints after the group's last row, also for a group of one row.
class Group {
  public:
    Group(QString name, QString breakField);
    const QString& name() const { return name_; }
    const QString& breakField() const { return field_; }
    void setBreakField(const QString& f) { field_ = f; }
    Band& header() { return header_; }
    Band& footer() { return footer_; }
    const Band& header() const { return header_; }
    const Band& footer() const { return footer_; }

    // A page that starts inside the group begins with its header again, with the elements that
    // print only on a continuation.
    bool repeatsHeader() const { return repeatHeader_; }
    void setRepeatHeader(bool r) { repeatHeader_ = r; }

    // The group's entry in the report's outline: its title is these fields of its rows, the empty
    // ones left out, joined by " - "; no fields, no entry. Its totals are the values of these
    // elements (sums or variables of its footer) when the group ends.
    const QStringList& outlineFields() const { return outlineFields_; }
    void setOutlineFields(const QStringList& fields) { outlineFields_ = fields; }
    const QStringList& outlineTotals() const { return outlineTotals_; }
    void setOutlineTotals(const QStringList& elements) { outlineTotals_ = elements; }

  private:
    QString name_;
    QString field_;
    Band header_;
    Band footer_;
    bool repeatHeader_ = false;
    QStringList outlineFields_;
    QStringList outlineTotals_;
};

// What a file made from the report says of itself (the PDF's document information, the
// spreadsheet's properties); empty texts are left out.
struct DocumentProperties {
    QString title;    // the report's name when empty
    QString subject;  // what it covers: period and filter
    QString author;   // for whom: the company
    QString creator;  // the program that made it
};

enum class Orientation { Portrait, Landscape };

// A banded report as designed: page, bands, groups, elements. It holds no state of a run: a filling
// (report::Filler) reads the rows, keeps the sums and what the hooks set, and hands finished pages
// to a device, so the same report may be filled again or twice at once.
class Report {
  public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Page, in millimetres; the paper size is given for portrait.
    void setPaperSize(double width, double height);
    void setOrientation(Orientation o) { orientation_ = o; }
    Orientation orientation() const { return orientation_; }
    double pageWidth() const;
    double pageHeight() const;
    void setMargins(double top, double bottom, double left, double right);
    double marginTop() const { return mTop_; }
    double marginBottom() const { return mBottom_; }
    double marginLeft() const { return mLeft_; }
    double marginRight() const { return mRight_; }
    double printableWidth() const { return pageWidth() - mLeft_ - mRight_; }
    const QString& documentName() const { return documentName_; }
    void setDocumentName(const QString& n) { documentName_ = n; }
    DocumentProperties& properties() { return properties_; }
    const DocumentProperties& properties() const { return properties_; }

    // How the report reads as a spreadsheet (see writeSheet); empty when it has no such reading.
    SheetLayout& sheetLayout() { return sheetLayout_; }
    const SheetLayout& sheetLayout() const { return sheetLayout_; }

    // The rows; not owned.
    void setPipeline(DataPipeline* p) { pipeline_ = p; }
    DataPipeline* pipeline() const { return pipeline_; }

    Band& pageHeader() { return pageHeader_; }
    Band& detail() { return detail_; }
    Band& pageFooter() { return pageFooter_; }
    Band& summary() { return summary_; }
    const Band& pageHeader() const { return pageHeader_; }
    const Band& detail() const { return detail_; }
    const Band& pageFooter() const { return pageFooter_; }
    const Band& summary() const { return summary_; }
    // Groups nest in the order they are added, the outermost first.
    Group& addGroup(const QString& name, const QString& breakField);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    Group* findGroup(const QString& name) const;

    Band* findBand(const QString& name);
    const Band* findBand(const QString& name) const;
    Element* findElement(const QString& name);
    const Element* findElement(const QString& name) const;
    // The named element of the given class; throws core::Exception when there is none.
    template <class T>
    T& element(const QString& name) {
        T* e = dynamic_cast<T*>(findElement(name));
        if (!e) missingElement(name);
        return *e;
    }
    template <class T>
    const T& element(const QString& name) const {
        const T* e = dynamic_cast<const T*>(findElement(name));
        if (!e) missingElement(name);
        return *e;
    }
    Band& band(const QString& name);
    const Band& band(const QString& name) const;

    // Runs at the start of each filling, before the first page and ahead of opening the pipeline;
    // throwing stops the report.
    std::function<void(FillContext&)> beforePrint;

    // Pages that open each printed filling ahead of the bands (a summary before the detail), made
    // after the report's before-print hook and before the rows are read; they take the numbers from
    // 1 and the bands' pages follow. Not called when the report is read as rows. Null for none.
    std::function<std::vector<std::unique_ptr<Page>>()> frontPages;

    // Worksheets that open the report's spreadsheet (writeSheet) ahead of its rows, written into the
    // workbook before the report's own worksheet is added. Null for none.
    std::function<void(sheet::XlsxWriter&)> frontSheets;

    // Fills the report from its pipeline into a device; returns the page count.
    int run(Device& device) const;

    // The fonts the pages name by index: filled as fillings intern the elements' fonts, shared by
    // every filling of the report and by the devices that draw its pages.
    FontTable& fonts() const { return fonts_; }

    [[noreturn]] static void missingElement(const QString& name);

  private:
    double paperWidth_ = 210, paperHeight_ = 297;
    Orientation orientation_ = Orientation::Portrait;
    double mTop_ = 6.35, mBottom_ = 6.35, mLeft_ = 6.35, mRight_ = 6.35;
    QString documentName_;
    DocumentProperties properties_;
    SheetLayout sheetLayout_;
    DataPipeline* pipeline_ = nullptr;
    Band pageHeader_;
    Band detail_;
    Band pageFooter_;
    Band summary_;
    std::vector<std::unique_ptr<Group>> groups_;
    mutable FontTable fonts_;
};

}  // namespace report

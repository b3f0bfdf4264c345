#pragma once
// What the Options dialog's lists of comment styles and of build forms have
// in common: records shown by name in a list, added, removed and moved with
// the list's buttons and edited in fields beside it; a check of the current
// record as it is typed, coloured by its verdict; and a preview pane.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/widgets/text_bytes.h"

class QLabel;
class QPlainTextEdit;

namespace quotary {

// How a record's check reads: fine, a record without a name (which is left
// out), or a faulty one, which OK does not keep.
enum class Verdict { Sound, Limited, Refused };

struct Check {
    Verdict verdict = Verdict::Sound;
    QString text;
};

// Shows a check in its label, in the verdict's colour.
void ShowCheck(QLabel& label, const Check& check);
// A refused record stands out in the list.
void MarkItem(QListWidgetItem& item, Verdict verdict);
// The label of a check: room for a message of two lines, so that the dialog
// keeps its size.
QLabel* MakeCheckLabel(QWidget* parent, const char* name);

QLabel* MakeLabel(std::string_view caption, QWidget* buddy);
// A button beside a list; Enter in a field stays OK.
QPushButton* MakeListButton(QWidget* parent, const char* name, const char* caption);
// A read-only pane of lines in the panes' font, that the focus passes by.
QPlainTextEdit* MakePreview(QWidget* parent, const char* name, const char* accessible_name);

// The buttons of a list of records.
struct ListButtons {
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* up = nullptr;
    QPushButton* down = nullptr;
};

// Records edited in a list control, at most `most` of them as the settings
// file keeps them: each shown by its `Name`, its texts in line fields and
// one choice between two kinds in a pair of radio buttons, which write back
// into it as they are edited.
template <class Record>
class RecordList {
public:
    struct TextField {
        QLineEdit* field;
        std::string Record::*text;
    };
    struct KindField {
        QRadioButton* on;
        QRadioButton* off;
        bool Record::*kind;
    };
    struct Ways {
        std::function<Verdict(const Record&)> verdict;
        // The fields show another record (none at row -1), or it was edited.
        std::function<void()> changed;
    };

    RecordList(std::vector<Record> records, std::size_t most)
        : records_(std::move(records)), most_(most) {}

    void Attach(QListWidget* list, ListButtons buttons, std::vector<TextField> texts,
                KindField kind, Ways ways) {
        list_ = list;
        buttons_ = buttons;
        texts_ = std::move(texts);
        kind_ = kind;
        ways_ = std::move(ways);
        QObject::connect(list_, &QListWidget::currentRowChanged, list_,
                         [this](int row) { ShowFields(row); });
        QObject::connect(buttons_.remove, &QPushButton::clicked, list_, [this] { Remove(); });
        QObject::connect(buttons_.up, &QPushButton::clicked, list_, [this] { Move(-1); });
        QObject::connect(buttons_.down, &QPushButton::clicked, list_, [this] { Move(1); });
        for (const TextField& text : texts_) {
            QObject::connect(text.field, &QLineEdit::textEdited, list_, [this] { FieldEdited(); });
        }
        for (QRadioButton* button : {kind_.on, kind_.off}) {
            QObject::connect(button, &QRadioButton::clicked, list_, [this] { FieldEdited(); });
        }
    }

    const std::vector<Record>& Records() const { return records_; }
    int Row() const { return list_->currentRow(); }
    Record* Current() {
        const int row = Row();
        return row < 0 ? nullptr : &records_[static_cast<std::size_t>(row)];
    }
    // The records but those without a name, which the settings file drops.
    std::vector<Record> Named() const {
        std::vector<Record> named;
        std::copy_if(records_.begin(), records_.end(), std::back_inserter(named),
                     [](const Record& record) { return !record.Name.empty(); });
        return named;
    }

    // Fills the list and shows record `row`.
    void ShowList(int row) {
        list_->blockSignals(true);
        list_->clear();
        for (const Record& record : records_) {
            list_->addItem(FromBytes(record.Name));
            MarkItem(*list_->item(list_->count() - 1), ways_.verdict(record));
        }
        list_->setCurrentRow(row);
        list_->blockSignals(false);
        ShowFields(row);
    }
    bool Add(Record record) {
        if (records_.size() >= most_) {
            return false;
        }
        records_.push_back(std::move(record));
        ShowList(static_cast<int>(records_.size()) - 1);
        return true;
    }
    void Remove() {
        const int row = Row();
        if (row < 0) {
            return;
        }
        records_.erase(records_.begin() + row);
        ShowList(std::min(row, static_cast<int>(records_.size()) - 1));
    }
    void Move(int step) {
        const int row = Row();
        const int to = row + step;
        if (row < 0 || to < 0 || static_cast<std::size_t>(to) >= records_.size()) {
            return;
        }
        std::swap(records_[static_cast<std::size_t>(row)], records_[static_cast<std::size_t>(to)]);
        ShowList(to);
    }
    bool HasRoom() const { return records_.size() < most_; }
    // The buttons as the current row allows.
    void UpdateButtons() {
        const int row = Row();
        const bool selected = row >= 0;
        buttons_.add->setEnabled(HasRoom());
        buttons_.remove->setEnabled(selected);
        buttons_.up->setEnabled(selected && row > 0);
        buttons_.down->setEnabled(selected && static_cast<std::size_t>(row) + 1 < records_.size());
    }
    // The first refused record, or the end.
    typename std::vector<Record>::const_iterator FirstRefused() const {
        return std::find_if(records_.begin(), records_.end(), [this](const Record& record) {
            return ways_.verdict(record) == Verdict::Refused;
        });
    }
    // Makes the first refused record current and returns it; nothing when
    // none is.
    const Record* ShowFirstRefused() {
        const auto refused = FirstRefused();
        if (refused == records_.end()) {
            return nullptr;
        }
        list_->setCurrentRow(static_cast<int>(refused - records_.begin()));
        return &*refused;
    }

private:
    void ShowFields(int row) {
        const Record record = row >= 0 ? records_[static_cast<std::size_t>(row)] : Record{};
        // Filling the fields edits nothing.
        showing_ = true;
        for (const TextField& text : texts_) {
            text.field->setText(FromBytes(record.*text.text));
        }
        (record.*kind_.kind ? kind_.on : kind_.off)->setChecked(true);
        showing_ = false;
        ways_.changed();
    }
    void FieldEdited() {
        Record* record = Current();
        if (showing_ || record == nullptr) {
            return;
        }
        for (const TextField& text : texts_) {
            FollowText(text.field->text(), record->*text.text);
        }
        record->*kind_.kind = kind_.on->isChecked();
        list_->currentItem()->setText(FromBytes(record->Name));
        MarkItem(*list_->currentItem(), ways_.verdict(*record));
        ways_.changed();
    }

    std::vector<Record> records_;
    std::size_t most_;
    QListWidget* list_ = nullptr;
    ListButtons buttons_;
    std::vector<TextField> texts_;
    KindField kind_{};
    Ways ways_;
    bool showing_ = false;
};

}  // namespace quotary

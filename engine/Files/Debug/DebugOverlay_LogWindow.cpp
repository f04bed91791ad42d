// The overlay's "Log" window ("console"): the captured log text, the command
// line with completion and history, and the completion popup.

#include <imgui.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Debug/DebugConsole.h"
#include "engine/Files/Debug/DebugOverlay_Log.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"

namespace {

// Draws the console window frame by frame and carries a typed line from the input field to
// execution. The field's callback sends Tab to word completion, the arrow keys to the popup or the
// history, and a per-frame event to whatever choice is pending. Choosing a candidate spans frames:
// Enter or a click stores its row in chosen_, and a later callback writes it into the text and
// closes the popup. The popup is a separate window, placed by measurements taken while the console
// was drawn, and the command runs last.
constexpr int32_t InputBytes = 1024;
constexpr float PopupNarrower = 60.0f;
constexpr int32_t PopupRows = 4;

class QVLogWindow final : public QVDebugWindowBase {
public:
    QVLogWindow() : QVDebugWindowBase("Log", DebugOverlay_LogBit) {}
    void Draw() override;

private:
    static int InputCallback(ImGuiInputTextCallbackData* data);
    int OnInput(ImGuiInputTextCallbackData* data);
    void CompleteWord(ImGuiInputTextCallbackData* data);
    void ReplaceWord(ImGuiInputTextCallbackData* data, const char* text);
    void DrawPopup();

    bool scrollToBottom_ = true;
    bool refocusInput_ = true;
    // Holds at most 1023 bytes of text and the terminating zero.
    char input_[InputBytes] = {};
    bool scrollToSelection_ = false;
    bool popupOpen_ = false;
    // Row waiting to be written into the text, -1 for none. It outlives the frame because the
    // active field's text is edited from inside its callback.
    int32_t chosen_ = -1;
    int32_t highlighted_ = -1;
    // Length of the word last looked up. With the popup open, completion is asked for on every
    // callback; without this check the highlight would return to row 0 each time.
    int32_t lastWordLength_ = -1;
    // Pointers only: the strings must stay valid for as long as the popup can show them.
    std::vector<const char*> candidates_;
    DebugConsoleHistory history_;
    ImVec2 popupPos_;
    ImVec2 popupSize_;
    bool windowHovered_ = false;
};

// The word before the cursor: from after the last blank before it.
int32_t WordStart(const char* text, int32_t cursor)
{
    // With the cursor at 7 in "set vol" the scan stops at 4, just after the blank. Directly after
    // a blank the word is empty.
    int32_t start = cursor;
    while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\t') --start;
    return start;
}

int QVLogWindow::InputCallback(ImGuiInputTextCallbackData* data)
{
    return static_cast<QVLogWindow*>(data->UserData)->OnInput(data);
}

void QVLogWindow::ReplaceWord(ImGuiInputTextCallbackData* data, const char* text)
{
    const int32_t start = WordStart(data->Buf, data->CursorPos);
    // DeleteChars also moves the cursor back to the word's start, so the insertion lands there and
    // the text after the cursor is kept.
    data->DeleteChars(start, data->CursorPos - start);
    data->InsertChars(data->CursorPos, text);
}

void QVLogWindow::CompleteWord(ImGuiInputTextCallbackData* data)
{
    const int32_t start = WordStart(data->Buf, data->CursorPos);
    const int32_t length = data->CursorPos - start;
    // A word under two bytes is not looked up, and an open popup keeps its earlier candidates.
    if (length < 2 || length == lastWordLength_) return;
    lastWordLength_ = length;
    const std::string word(data->Buf + start, static_cast<size_t>(length));
    DebugConsole_BuildCandidates(word.c_str(), &candidates_);
    if (candidates_.empty()) return;
    popupOpen_ = true;
    highlighted_ = 0;
    refocusInput_ = true;
}

int QVLogWindow::OnInput(ImGuiInputTextCallbackData* data)
{
    switch (data->EventFlag) {
    case ImGuiInputTextFlags_CallbackCompletion:
        CompleteWord(data);
        break;
    case ImGuiInputTextFlags_CallbackHistory:
        if (popupOpen_) {
            const auto n = static_cast<int32_t>(candidates_.size());
            if (n == 0) break;
            // The highlight wraps: with three rows, Up from 0 goes to 2 and Down from 2 goes to 0.
            if (data->EventKey == ImGuiKey_UpArrow) highlighted_ = highlighted_ <= 0 ? n - 1 : highlighted_ - 1;
            else highlighted_ = highlighted_ >= n - 1 ? 0 : highlighted_ + 1;
            scrollToSelection_ = true;
        } else {
            const std::string* line = data->EventKey == ImGuiKey_UpArrow ? history_.Up() : history_.Down();
            // Null means the history has no line to offer, and the typed text stays.
            if (line != nullptr) {
                data->DeleteChars(0, data->BufTextLen);
                data->InsertChars(0, line->c_str());
            }
        }
        break;
    case ImGuiInputTextFlags_CallbackAlways:
        if (!popupOpen_) break;
        // Nothing chosen yet, so the candidates follow the word as it is typed.
        if (chosen_ == -1) {
            CompleteWord(data);
            break;
        }
        // The list may have been rebuilt, even to nothing, since the row was highlighted; a row
        // outside it closes the popup without changing the text.
        if (chosen_ >= 0 && chosen_ < static_cast<int32_t>(candidates_.size())) ReplaceWord(data, candidates_[chosen_]);
        popupOpen_ = false;
        chosen_ = -1;
        highlighted_ = -1;
        break;
    default:
        break;
    }
    return 0;
}

void QVLogWindow::Draw()
{
    ImGui::SetNextWindowSize(ImVec2(500.0f, 400.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("console", &open);
    bool drawn = false;
    std::string command;
    if (!ImGui::IsWindowCollapsed()) {
        drawn = true;
        const ImGuiStyle& style = ImGui::GetStyle();
        // Height kept free below the scrolling text for the input row; the negative child height
        // measures from the window's bottom.
        const float footer = ImGui::GetFrameHeightWithSpacing() + style.ItemSpacing.y;
        ImGui::BeginChild("scrolling", ImVec2(0.0f, -footer), false, ImGuiWindowFlags_HorizontalScrollbar);
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(style.ItemSpacing.x, 1.0f));
        // Only the text itself is read under the lock: a writer on another
        // thread never waits for the widgets or for a command.
        DebugOverlay_WithLogText(
            [](const std::string& text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); });
        ImGui::PopStyleVar();
        // Scrolls once per request, so the user's own scroll position holds otherwise. A command
        // sets the flag before it runs, and the next frame scrolls with its output already in the
        // log.
        if (scrollToBottom_) ImGui::SetScrollHereY(1.0f);
        scrollToBottom_ = false;
        ImGui::EndChild();
        ImGui::Separator();

        if (ImGui::IsWindowAppearing() || refocusInput_) {
            ImGui::SetKeyboardFocusHere();
            refocusInput_ = false;
        }
        ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackCompletion |
                                    ImGuiInputTextFlags_CallbackHistory | ImGuiInputTextFlags_CallbackAlways;
        if (popupOpen_) flags |= ImGuiInputTextFlags_AlwaysOverwrite;
        // Leaves room for the two buttons: a 500 pixel window with a spacing of 8 gives a field of
        // 404.
        const float width = ImGui::GetWindowWidth() - 12.0f * style.ItemSpacing.x;
        ImGui::PushItemWidth(width);
        const bool entered = ImGui::InputText("##Console", input_, sizeof input_, flags, &InputCallback, this);
        ImGui::PopItemWidth();
        if (entered) {
            if (popupOpen_) {
                // Enter picks the highlighted row here instead of running the line.
                chosen_ = highlighted_;
            } else {
                scrollToBottom_ = true;
                command = input_;
                input_[0] = '\0';
                refocusInput_ = true;
                history_.cursor = -1;
                popupOpen_ = false;
                highlighted_ = -1;
            }
        }
        // Focus returns to the input field, the item just submitted, because the callback that
        // applies the choice runs only while the field is active.
        if (chosen_ != -1) ImGui::SetKeyboardFocusHere(-1);
        // Must come before the buttons, since the item rectangle is that of the last item
        // submitted.
        popupPos_ = ImVec2(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y);
        popupSize_ = ImVec2(width - PopupNarrower, ImGui::GetFrameHeightWithSpacing() * PopupRows);
        if (ImGui::IsWindowHovered() && !ImGui::IsAnyItemActive() && !ImGui::IsMouseClicked(0) &&
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
            popupOpen_ = false;
            chosen_ = -1;
            highlighted_ = -1;
            input_[0] = '\0';
            ImGui::SetKeyboardFocusHere(-1);
        }
        ImGui::SameLine();
        if (ImGui::Button("Clear")) DebugOverlay_ClearLog();
        ImGui::SameLine();
        if (ImGui::Button("Copy")) ImGui::LogToClipboard();
    }
    SaveCollapsedState();
    // Has to be asked before End, while this is still the current window; DrawPopup uses the
    // answer.
    windowHovered_ = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows);
    ImGui::End();
    if (popupOpen_ && drawn) DrawPopup();

    // The command runs with no lock held: what it prints reaches the log as
    // any other output does.
    if (!command.empty()) {
        // The tokenizer gets a writable copy, leaving command whole for the history and the echo.
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        std::vector<char*> tokens;
        DebugConsole_Tokenize(line.data(), &tokens);
        if (!tokens.empty()) {
            history_.Append(command);
            // Echoed before execution so that the line stands above its output. Passing it as an
            // argument keeps a percent sign in it from being read as a format.
            DebugConsole.Output(">%s\n", command.c_str());
            DebugConsole_Execute(static_cast<int32_t>(tokens.size()), tokens.data(), false);
        }
    }
}

void QVLogWindow::DrawPopup()
{
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::SetNextWindowPos(popupPos_);
    ImGui::SetNextWindowSize(popupSize_);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNavInputs |
                                   ImGuiWindowFlags_HorizontalScrollbar;
    ImGui::Begin("input_popup", nullptr, flags);
    ImGui::PushAllowKeyboardFocus(false);
    for (int32_t i = 0; i < static_cast<int32_t>(candidates_.size()); ++i) {
        const bool selected = i == highlighted_;
        if (selected) ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(1.0f, 0.0f, 0.0f, 1.0f));
        // The row number keeps the ids of equal names apart.
        ImGui::PushID(i);
        if (ImGui::Selectable(candidates_[static_cast<size_t>(i)], selected)) chosen_ = i;
        ImGui::PopID();
        if (selected) {
            ImGui::PopStyleColor();
            // Scrolls only after an arrow key moved the highlight, leaving the mouse wheel free at
            // other times.
            if (scrollToSelection_) {
                ImGui::SetScrollHereY(0.5f);
                scrollToSelection_ = false;
            }
        }
    }
    ImGui::PopAllowKeyboardFocus();
    const bool popupHovered = ImGui::IsWindowHovered();
    ImGui::End();
    ImGui::PopStyleVar();
    // The popup lasts only while the mouse is over it or the console window, child areas included.
    if (!windowHovered_ && !popupHovered) popupOpen_ = false;
}

} // namespace

QVDebugWindowBase* DebugOverlay_CreateLogWindow() { return new QVLogWindow(); }

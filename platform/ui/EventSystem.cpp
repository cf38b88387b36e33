/*
 * Turns pointer and text calls into callbacks on controls, scroll views and input fields, with one
 * static state shared between the calls. A press finds the topmost graphic and records what may
 * click and what may take a drag; moves decide when a drag begins, and the release ends the drag
 * or delivers the click. Each incoming pointer or text call first goes to InputTape::NoteUi and is
 * dropped when that returns false.
 */
#include "platform/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputTape.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace trilane {
namespace {

// At most one of dragControl and scroll is set, because the search for a drag target stops at the
// first of either. press and dragControl may be the same control.
struct PointerState {
    bool down = false;
    bool dragging = false;
    Vector2 pressPos{0.0f};
    Vector2 lastPos{0.0f};
    Ref<Selectable> press;        // will click on release
    Ref<Selectable> dragControl;  // a slider taking the drag
    Ref<ScrollRect> scroll;       // a scroll view taking the drag
    Ref<InputField> focus;
    int dragThreshold = 10;
};

PointerState& S() {
    static PointerState state;
    return state;
}

// ---------------------------------------------------------------- hit testing

struct Probe {
    Vector2 point;  // canvas units
    // The intersection of the masks entered so far, in canvas units; it means something only while
    // clipped is true.
    Rect clip;
    bool clipped = false;
};

// Searches children before the object itself, so the deepest, latest sibling under the point wins.
// blocks and probe are passed by value, so a group or mask affects its own subtree and not its
// siblings.
Graphic* HitInTree(const GameObject& go, const RectTransform::Frame& frame, bool blocks, Probe probe) {
    if (const CanvasGroup* g = go.GetComponent<CanvasGroup>(); g && g->enabled())
        blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
    if (const RectMask2D* m = go.GetComponent<RectMask2D>(); m && m->enabled()) {
        probe.clip = probe.clipped ? Rect::Intersect(probe.clip, frame.World()) : frame.World();
        probe.clipped = true;
        if (!probe.clip.Contains(probe.point)) return nullptr;
    }
    for (size_t i = go.childCount(); i-- > 0;) {
        const GameObject& child = *go.child(i);
        if (!child.activeSelf()) continue;
        if (Graphic* hit = HitInTree(child, RectTransform::ChildFrame(frame, child), blocks, probe)) return hit;
    }
    if (!blocks) return nullptr;
    Graphic* g = go.GetComponent<Graphic>();
    if (!g || !g->enabled() || !g->raycastTarget) return nullptr;
    if (probe.clipped && !probe.clip.Contains(probe.point)) return nullptr;
    return frame.World().Contains(probe.point) ? g : nullptr;
}

// Returns the nearest enabled control even when it is not interactable; callers check that
// themselves. A control that refuses input thus keeps the press from reaching one above it.
Selectable* ControlOf(const Graphic* hit) {
    for (const GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->parent())
        if (Selectable* s = g->GetComponent<Selectable>(); s && s->enabled()) return s;
    return nullptr;
}

// The nearest slider or enabled scroll view at or above the hit, whichever comes first.
void DragTargetOf(const Graphic* hit, Selectable*& control, ScrollRect*& scroll) {
    control = nullptr;
    scroll = nullptr;
    for (const GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->parent()) {
        if (Selectable* s = g->GetComponent<Selectable>(); s && s->enabled() && s->takesDrag()) {
            control = s;
            return;
        }
        if (ScrollRect* r = g->GetComponent<ScrollRect>(); r && r->enabled()) {
            scroll = r;
            return;
        }
    }
}

void BeginDragIfMoved(PointerState& s, Vector2 pos) {
    if (s.dragging || (!s.dragControl && !s.scroll)) return;
    // A control that takes drags starts at the first move. A scroll view waits for the
    // straight-line distance from the press: with a threshold of 10, an offset of (6, 7) is about
    // 9.2 and waits, while (6, 8) is exactly 10 and starts.
    const bool immediate = s.dragControl.get() != nullptr;
    if (!immediate && glm::length(pos - s.pressPos) < static_cast<float>(s.dragThreshold)) return;
    s.dragging = true;
    if (ScrollRect* r = s.scroll.get()) {
        // The drag takes the pointer over from a button beneath it: no click on release.
        if (Selectable* p = s.press.get()) {
            s.press = nullptr;
            p->OnPointerUp(pos);
        }
        r->OnBeginDrag();
    }
}

// Ends the gesture without a click. The state is copied and cleared before the callbacks, so they
// find no press or drag in progress; the last known position stands in for a release point.
void Cancel(PointerState& s) {
    Ref<Selectable> press = s.press;
    Ref<ScrollRect> scroll = s.scroll;
    const bool wasDragging = s.dragging;
    s.down = s.dragging = false;
    s.press = nullptr;
    s.dragControl = nullptr;
    s.scroll = nullptr;
    if (ScrollRect* r = scroll.get(); r && wasDragging) r->OnEndDrag();
    if (Selectable* p = press.get()) p->OnPointerUp(s.lastPos);
}

}  // namespace

Graphic* EventSystem::Raycast(Vector2 screenPos) {
    const std::vector<Canvas*>& canvases = Canvas::SortedRootCanvases();
    for (size_t i = canvases.size(); i-- > 0;) {
        const Canvas& canvas = *canvases[i];
        Probe probe;
        // Converted anew for each canvas, since scale and frame origin can differ between them.
        probe.point = canvas.ScreenToCanvas(screenPos);
        const RectTransform::Frame frame = RectTransform::FrameOf(*canvas.gameObject());
        if (Graphic* hit = HitInTree(*canvas.gameObject(), frame, true, probe)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverInteractable(Vector2 screenPos) {
    const Graphic* hit = Raycast(screenPos);
    for (const GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->parent()) {
        // Unlike ControlOf, this passes over a control that is not interactable and keeps
        // climbing, so a scroll view around it still counts.
        if (const Selectable* s = g->GetComponent<Selectable>(); s && s->enabled() && s->IsInteractable()) return true;
        if (const ScrollRect* r = g->GetComponent<ScrollRect>(); r && r->enabled()) return true;
    }
    return false;
}

void EventSystem::PointerDown(Vector2 screenPos) {
    if (!InputTape::Get().NoteUi(InputTape::Ui::Down, screenPos)) return;
    PointerState& s = S();
    // A second press without a release (a lost touch end) cancels the first: no click.
    if (s.down) Cancel(s);
    Graphic* hit = Raycast(screenPos);
    Selectable* control = ControlOf(hit);
    // Pressing anything but the focused field takes the focus away; pressing the field itself
    // keeps it.
    if (InputField* f = s.focus.get(); f && f != static_cast<Selectable*>(control)) SetFocused(nullptr);
    s.down = true;
    s.dragging = false;
    s.pressPos = s.lastPos = screenPos;
    s.press = control && control->IsInteractable() ? control : nullptr;
    Selectable* dragControl = nullptr;
    ScrollRect* scroll = nullptr;
    DragTargetOf(hit, dragControl, scroll);
    // A drag control that is not interactable has already ended the search, so a drag begun on it
    // moves nothing, not even a scroll view around it.
    s.dragControl = dragControl && dragControl->IsInteractable() ? dragControl : nullptr;
    s.scroll = scroll;
    if (Selectable* p = s.press.get()) p->OnPointerDown(screenPos);
}

void EventSystem::PointerMove(Vector2 screenPos) {
    if (InputTape::Get().NoteUi(InputTape::Ui::Move, screenPos)) MovePointer(screenPos);
}

// A replay holds the calls that came in, not the ones a release makes itself.
void EventSystem::MovePointer(Vector2 screenPos) {
    PointerState& s = S();
    if (!s.down) return;
    const Vector2 delta = screenPos - s.lastPos;
    s.lastPos = screenPos;
    const bool wasDragging = s.dragging;
    BeginDragIfMoved(s, screenPos);
    if (!s.dragging) return;
    // A scroll view follows the pointer from where the drag began, so the threshold distance
    // does not make the content jump.
    if (ScrollRect* r = s.scroll.get()) {
        // The move that starts the drag sends no delta. Pressed at x 100 with a threshold of 10, a
        // move to 112 begins the drag and a further move to 115 sends 3.
        if (wasDragging) r->OnDrag(delta);
    } else if (Selectable* c = s.dragControl.get(); c && c->IsInteractable()) {
        c->OnPointerDrag(screenPos);
    }
}

void EventSystem::PointerUp(Vector2 screenPos) {
    if (!InputTape::Get().NoteUi(InputTape::Ui::Up, screenPos)) return;
    PointerState& s = S();
    if (!s.down) return;
    // A release away from the last position counts as a final move. It must run before the state
    // is copied below, as it can begin a scroll drag, which clears press and so prevents the
    // click.
    if (screenPos != s.lastPos) MovePointer(screenPos);
    // Clear first: a listener may press again, change screens or destroy these objects.
    Ref<Selectable> press = s.press;
    Ref<ScrollRect> scroll = s.scroll;
    const bool wasDragging = s.dragging;
    s.down = false;
    s.dragging = false;
    s.press = nullptr;
    s.dragControl = nullptr;
    s.scroll = nullptr;
    if (ScrollRect* r = scroll.get(); r && wasDragging) r->OnEndDrag();
    Selectable* p = press.get();
    if (!p) return;
    p->OnPointerUp(screenPos);
    // The hit test is repeated at the release point and compares controls, not graphics, so
    // pressing one graphic of a button and releasing on another still clicks.
    if (p->IsInteractable() && ControlOf(Raycast(screenPos)) == p) p->OnPointerClick(screenPos);
}

// Goes through the two public calls, so the tape is given a press and a release, not a separate
// kind of event.
void EventSystem::Click(Vector2 screenPos) {
    PointerDown(screenPos);
    PointerUp(screenPos);
}

void EventSystem::TextInput(std::string_view utf8) {
    if (!InputTape::Get().NoteUi(InputTape::Ui::Text, Vector2(0.0f), utf8)) return;
    if (InputField* f = S().focus.get()) f->AppendText(utf8);
}

void EventSystem::Backspace() {
    if (!InputTape::Get().NoteUi(InputTape::Ui::Backspace, Vector2(0.0f))) return;
    if (InputField* f = S().focus.get()) f->Backspace();
}

void EventSystem::Submit() {
    if (!InputTape::Get().NoteUi(InputTape::Ui::Submit, Vector2(0.0f))) return;
    if (InputField* f = S().focus.get()) f->Submit();
}

bool EventSystem::isPointerDown() { return S().down; }
Selectable* EventSystem::pressed() { return S().press.get(); }
// Null while a slider is being dragged, because scroll is empty then.
ScrollRect* EventSystem::dragging() { return S().dragging ? S().scroll.get() : nullptr; }
InputField* EventSystem::focused() { return S().focus.get(); }

void EventSystem::SetFocused(InputField* field) {
    PointerState& s = S();
    InputField* previous = s.focus.get();
    if (previous == field) return;
    // The new focus is stored before onEndEdit runs, so a listener that calls focused() sees the
    // new field. Setting the field that already has the focus returns earlier and ends no edit.
    s.focus = field;
    if (previous) previous->onEndEdit.Invoke(previous->text());
}

int EventSystem::pixelDragThreshold() { return S().dragThreshold; }

void EventSystem::SetPixelDragThreshold(int pixels) {
    if (pixels < 0) {
        Debug::LogError("EventSystem: a drag threshold of " + std::to_string(pixels) + " pixels is negative; using 0");
        pixels = 0;
    }
    S().dragThreshold = pixels;
}

void EventSystem::Reset() {
    PointerState& s = S();
    // The threshold is a setting, not part of a gesture, so it is carried over the reset.
    const int threshold = s.dragThreshold;
    s = PointerState{};
    s.dragThreshold = threshold;
}

}  // namespace trilane

/*
 * Declares the root container of a view tree, which is opened on a platform window and tied to an
 * editor through the interface passed to its constructor.
 */
#pragma once
// Stand-in: the frame (final, protected destructor) and the editor interface it talks to.
#include "cviewcontainer.h"

namespace VSTGUI {

enum class PlatformType : int32_t
{
    kHWND,
    kNSView,
    kUIView,
    kHWNDTopLevel,
    kX11EmbedWindowID,
    kGdkWindow,
    kDefaultNative = -1
};

class IPlatformFrameConfig;

class VSTGUIEditorInterface
{
public:
    virtual void doIdleStuff();
    virtual int32_t getKnobMode() const;
    virtual void beginEdit(int32_t index);
    virtual void endEdit(int32_t index);
    virtual CFrame* getFrame() const;

protected:
    VSTGUIEditorInterface() = default;
    virtual ~VSTGUIEditorInterface() noexcept = default;

    // Starts null, and the defaulted destructor below does not release what it points to.
    CFrame* frame {nullptr};
};

class CFrame final : public CViewContainer
{
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* pEditor);

    bool open(void* pSystemWindow, PlatformType systemWindowType = PlatformType::kDefaultNative,
              IPlatformFrameConfig* = nullptr);
    void close();
    bool setSize(CCoord width, CCoord height);
    void idle();

protected:
    // Neither delete nor a local variable compiles from outside, so a frame is given up through
    // forget().
    ~CFrame() noexcept override;
};

}  // namespace VSTGUI

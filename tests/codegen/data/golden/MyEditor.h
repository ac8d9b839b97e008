// MyEditor.h
class MyEditor {
    CDemoKnob *knob1;

    // Created with new and released through forget, not delete.
    CBitmap *hknob;
};

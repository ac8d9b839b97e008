// MyEditor.cpp
enum {
    kknob,
};
    knob1 = 0;

    hknob = 0;

    hknob = new CBitmap(kknob);

    // Without the check, a null hknob would be dereferenced.
    if(hknob)
        hknob->forget();

    knob1 = hknob
// end

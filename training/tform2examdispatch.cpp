#include "training/tform2.h"

// The exam side fills this in: it reads the chosen record from "control.txt" and shows
// and fills the exam window of its dialog type name.
void TForm2::examDispatch()
{
}

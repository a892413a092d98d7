#pragma once
// The main form over one set of platform services, from its creation to its
// destruction. Every front end starts and ends the editor through this, so
// the graphics layer is bound to the services and let go of in one place,
// however the run ends.
#include <memory>

#include "app/form1.h"

namespace vz {

class FormSession {
 public:
  // Makes the form; nothing of its start-up runs yet.
  FormSession(const Platform& platform, Ui& ui);
  // After Create without Destroy (a run stopped half-way) gives back what the
  // graphics layer holds for the form, storing no settings; then the layer
  // lets go of the services.
  ~FormSession();
  FormSession(const FormSession&) = delete;
  FormSession& operator=(const FormSession&) = delete;

  TForm1& Form() { return *form_; }

  // Binds the graphics layer to the platform's display, clipboard and fonts,
  // then runs FormCreate. Runs once.
  void Create();
  // FormDestroy after Create: the settings stored, the display's own mode
  // back. Runs once.
  void Destroy();

 private:
  Platform platform_;
  std::unique_ptr<TForm1> form_;
  bool created_ = false;
};

}  // namespace vz

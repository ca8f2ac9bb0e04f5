#pragma once

#include <complex>
#include <memory>
#include <mutex>
#include <span>

namespace platform {

// A real forward FFT of a fixed size on FFTW (double precision): fill
// input(), call forward(), read output(). The plan is made once, when the
// object is built, and reused for every transform, so keep one object for a
// whole run of frames rather than one per frame.
//
// output()[k] = sum over j of input()[j] e^(-2 pi i j k / n), k = 0 .. n/2,
// unnormalised (FFTW's convention). forward() overwrites output() and leaves
// input() as it was; output() may be changed in place until the next forward().
class Fft {
 public:
  explicit Fft(int n);
  ~Fft();
  Fft(Fft&&) noexcept;
  Fft& operator=(Fft&&) noexcept;
  Fft(const Fft&) = delete;
  Fft& operator=(const Fft&) = delete;

  int size() const { return n_; }
  std::span<double> input();                  // size() samples
  std::span<std::complex<double>> output();   // size() / 2 + 1 bins
  void forward();

  // FFTW's planner keeps global state: making or destroying a plan on two
  // threads at once corrupts it. Every plan in the process is made and
  // destroyed under this lock (executing a plan needs no lock).
  static std::mutex& plannerMutex();

 private:
  struct Plan;  // the FFTW plan and its aligned buffers
  int n_;
  std::unique_ptr<Plan> plan_;
};

}  // namespace platform

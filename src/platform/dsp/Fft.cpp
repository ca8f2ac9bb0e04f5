#include "platform/dsp/Fft.h"

#include <fftw3.h>

#include <cassert>
#include <type_traits>

namespace platform {
namespace {

struct FftwFree {
  void operator()(void* p) const { fftw_free(p); }
};

struct PlanDestroy {
  void operator()(fftw_plan p) const {
    const std::lock_guard lock(Fft::plannerMutex());
    fftw_destroy_plan(p);
  }
};

}  // namespace

// fftw_complex is double[2], laid out like std::complex<double> (both are
// specified as two adjacent doubles), which is what lets output() hand the
// bins out without a copy.
static_assert(sizeof(fftw_complex) == sizeof(std::complex<double>));

struct Fft::Plan {
  std::unique_ptr<double, FftwFree> in;
  std::unique_ptr<fftw_complex, FftwFree> out;
  std::unique_ptr<std::remove_pointer_t<fftw_plan>, PlanDestroy> plan;
};

std::mutex& Fft::plannerMutex() {
  static std::mutex mutex;
  return mutex;
}

Fft::Fft(int n) : n_(n), plan_(std::make_unique<Plan>()) {
  assert(n > 1);
  plan_->in.reset(fftw_alloc_real(static_cast<std::size_t>(n)));
  plan_->out.reset(fftw_alloc_complex(static_cast<std::size_t>(n / 2 + 1)));
  assert(plan_->in && plan_->out);
  for (int j = 0; j < n; ++j) plan_->in.get()[j] = 0;
  const std::lock_guard lock(plannerMutex());
  // FFTW_ESTIMATE: measuring would cost more than a whole song's transforms at
  // this size, would overwrite the buffers, and could pick a different
  // algorithm from run to run; the same song must give the same bits.
  plan_->plan.reset(fftw_plan_dft_r2c_1d(n, plan_->in.get(), plan_->out.get(), FFTW_ESTIMATE));
  assert(plan_->plan);
}

Fft::~Fft() = default;
Fft::Fft(Fft&&) noexcept = default;
Fft& Fft::operator=(Fft&&) noexcept = default;

std::span<double> Fft::input() { return {plan_->in.get(), static_cast<std::size_t>(n_)}; }

std::span<std::complex<double>> Fft::output() {
  return {reinterpret_cast<std::complex<double>*>(plan_->out.get()), static_cast<std::size_t>(n_ / 2 + 1)};
}

void Fft::forward() { fftw_execute(plan_->plan.get()); }

}  // namespace platform

/*
 * Reduces audio to a few numbers by plain sums, filtering or spectra, keeping no state between
 * calls. The level functions work directly on samples, and the seam measurement builds on Rms
 * after laying the end and start of a loop side by side. Loudness filters each channel and pools
 * its power in 100 ms blocks. The two beat functions share one path: OnsetCurve turns the signal
 * into 200 values per second, and Autocorrelation compares that curve with itself shifted, divided
 * by its value at lag 0.
 */
#include "tools/soundgen/synth/Analysis.h"

#include "tools/soundgen/synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

namespace soundgen {

float Rms(std::span<const float> x)
{
    if (x.empty())
        return 0;
    // Summing in double keeps small squares from being lost against a large running total in a
    // long clip.
    double sum = 0;
    for (float v : x)
        sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

float Mean(std::span<const float> x)
{
    if (x.empty())
        return 0;
    double sum = 0;
    for (float v : x)
        sum += v;
    return static_cast<float>(sum / static_cast<double>(x.size()));
}

float Peak(std::span<const float> x)
{
    float peak = 0;
    for (float v : x)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

// The channel must lie in 0..channels - 1, as it is used unchecked as an offset into each
// interleaved frame.
Mono Channel(const Clip& clip, int channel)
{
    Mono out(clip.Frames());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = clip.samples[i * static_cast<size_t>(clip.channels) + static_cast<size_t>(channel)];
    return out;
}

Seam MeasureSeam(std::span<const float> x, size_t loopStart, size_t loopEnd, int sampleRate)
{
    Seam seam;
    if (loopEnd > x.size() || loopStart >= x.size())
        return seam;
    // Both sides get the same length, limited by the audio before loopEnd, the audio after
    // loopStart and half a second. In heard, the index half is therefore the first sample after
    // the turn.
    const size_t half = std::min({loopEnd, x.size() - loopStart, static_cast<size_t>(0.5 * sampleRate)});
    if (half < 64)
        return seam;
    // The sound as heard across the turn: the end of the body, then its start.
    Mono heard(x.begin() + static_cast<std::ptrdiff_t>(loopEnd - half),
               x.begin() + static_cast<std::ptrdiff_t>(loopEnd));
    heard.insert(heard.end(), x.begin() + static_cast<std::ptrdiff_t>(loopStart),
                 x.begin() + static_cast<std::ptrdiff_t>(loopStart + half));
    const std::span<const float> all(heard);
    // Positive means louder after the turn: an RMS of 0.2 after 0.1 gives about +6 dB. The 1e-9
    // keeps the logarithm and the division finite when a side is silent.
    const auto jump = [&](size_t window) {
        window = std::min(window, half);
        return 20.0 *
               std::log10((Rms(all.subspan(half, window)) + 1e-9) / (Rms(all.subspan(half - window, window)) + 1e-9));
    };
    seam.levelJumpDb = jump(half);
    seam.edgeJumpDb = jump(static_cast<size_t>(0.05 * sampleRate));

    const size_t window = std::max<size_t>(4, static_cast<size_t>(0.002 * sampleRate));
    const size_t reach = std::min(half - window, static_cast<size_t>(0.05 * sampleRate));
    // A straight line contributes nothing, while a step of 0.1 in a flat signal gives differences
    // of 0.1 and -0.1, so an energy of 0.02. It reads two samples back, so from must be at least
    // 2.
    const auto curvature = [&](size_t from) {
        double energy = 0;
        for (size_t i = from; i < from + window; ++i) {
            const double d = heard[i] - 2.0 * heard[i - 1] + heard[i - 2];
            energy += d * d;
        }
        return energy;
    };
    // Centres the window on the join. At 44.1 kHz it is 88 samples long and starts 44 before it.
    const size_t turn = half - window / 2;
    // The tiny floor avoids dividing by zero when the surroundings are silent or perfectly
    // straight.
    double others = 1e-12;
    // Windows overlap by half, and those touching the turn's own window are skipped. Otherwise a
    // click would raise the reference it is judged against.
    for (size_t from = half - reach; from + window <= half + reach; from += window / 2)
        if (from + window <= turn || from >= turn + window)
            others = std::max(others, curvature(from));
    seam.clickRatio = curvature(turn) / others;
    return seam;
}

Loudness MeasureLoudness(const Clip& clip)
{
    Loudness loudness;
    const size_t frames = clip.Frames();
    if (frames == 0 || clip.channels < 1)
        return loudness;
    // Power per 100 ms block of the K-weighted channels, summed over channels.
    const size_t block = static_cast<size_t>(clip.sampleRate / 10);
    // Rounds up, so a last partial block still gets a slot.
    std::vector<double> blocks((frames + block - 1) / block, 0.0);
    double total = 0;
    for (int c = 0; c < clip.channels; ++c) {
        // Fresh filters for each channel, so the tail of one channel does not ring into the start
        // of the next.
        Biquad shelf(FilterType::HighShelf, 1681.97, 0.7072, clip.sampleRate, 4.0);
        Biquad highPass(FilterType::HighPass, 38.13, 0.5003, clip.sampleRate);
        for (size_t i = 0; i < frames; ++i) {
            const double v = highPass.Process(
                shelf.Process(clip.samples[i * static_cast<size_t>(clip.channels) + static_cast<size_t>(c)]));
            blocks[i / block] += v * v;
            total += v * v;
        }
    }
    const auto lufs = [](double meanSquare) {
        return meanSquare > 1e-12 ? -0.691 + 10.0 * std::log10(meanSquare) : -100.0;
    };
    // Dividing by frames rather than samples makes channels add up: the same signal on two
    // channels reads about 3 dB above one.
    loudness.integrated = lufs(total / static_cast<double>(frames));
    // Four blocks make a 400 ms window.
    for (size_t first = 0; first == 0 || first + 4 <= blocks.size(); ++first) {
        double sum = 0;
        for (size_t b = first; b < std::min(first + 4, blocks.size()); ++b)
            sum += blocks[b];
        // The divisor stays at four full blocks even when fewer exist, so a clip of a single block
        // reads about 6 dB below the level of that block alone.
        loudness.momentaryMax = std::max(loudness.momentaryMax, lufs(sum / static_cast<double>(4 * block)));
    }
    return loudness;
}

size_t ClippedSamples(const Clip& clip)
{
    return static_cast<size_t>(std::count_if(clip.samples.begin(), clip.samples.end(),
                                             [](float v) { return std::fabs(v) >= 32767.0f / 32768.0f; }));
}

namespace {

// In-place forward transform without scaling. The size must be a power of two, since both the
// reordering and the doubling of len rely on it.
void Fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting from the top bit down. For n = 8,
    // index 1 pairs with 4 and 3 with 6; i < j swaps each pair just once.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Merges neighbouring transforms of len / 2 into one of len, until one covers the whole array.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// Positive rises of band energies per 5 ms hop: where notes and hits start.
std::vector<double> OnsetCurve(std::span<const float> x, int sampleRate)
{
    // Samples after the last whole hop are left out, and a signal shorter than one hop gives an
    // empty curve.
    const size_t hop = static_cast<size_t>(sampleRate / 200);
    Biquad4 low(FilterType::LowPass, 150, sampleRate), midHp(FilterType::HighPass, 150, sampleRate),
        midLp(FilterType::LowPass, 2500, sampleRate), high(FilterType::HighPass, 4000, sampleRate);
    const size_t hops = x.size() / hop;
    std::vector<double> energy(hops * 3, 0.0);
    for (size_t h = 0; h < hops; ++h)
        for (size_t i = h * hop; i < (h + 1) * hop; ++i) {
            const float l = low.Process(x[i]), m = midLp.Process(midHp.Process(x[i])), t = high.Process(x[i]);
            energy[h * 3] += l * l;
            energy[h * 3 + 1] += m * m;
            energy[h * 3 + 2] += t * t;
        }
    std::vector<double> onset(hops, 0.0);
    for (size_t h = 0; h < hops; ++h) {
        // The first hop is compared with the last, because the signal is taken as a loop.
        const size_t prev = (h + hops - 1) % hops;
        for (int b = 0; b < 3; ++b) {
            // Logarithms make a rise relative, so a doubling adds about 0.69 in a quiet band as in
            // a loud one. The 1e-7 keeps silence finite and damps rises in near silence.
            const double now = std::log(1e-7 + energy[h * 3 + b]), before = std::log(1e-7 + energy[prev * 3 + b]);
            onset[h] += std::max(0.0, now - before);
        }
    }
    // A 25 ms triangle smooths away the few milliseconds by which played notes miss the grid.
    std::vector<double> smooth(hops, 0.0);
    constexpr double kKernel[] = {1, 2, 3, 2, 1};
    for (size_t h = 0; h < hops; ++h)
        for (size_t k = 0; k < 5; ++k)
            smooth[h] += kKernel[k] / 9.0 * onset[(h + hops + k - 2) % hops];
    // Without removing the mean, the constant part of the curve would correlate at every lag and
    // hide the rhythm.
    const double mean =
        std::accumulate(smooth.begin(), smooth.end(), 0.0) / static_cast<double>(std::max<size_t>(1, hops));
    for (double& v : smooth)
        v -= mean;
    return smooth;
}

// The shift wraps round the end, so a lag beyond the length is still a valid index.
double Autocorrelation(const std::vector<double>& onset, size_t lag)
{
    double sum = 0;
    for (size_t i = 0; i < onset.size(); ++i)
        sum += onset[i] * onset[(i + lag) % onset.size()];
    return sum;
}

}  // namespace

double BandFraction(std::span<const float> x, int sampleRate, double lowHz, double highHz)
{
    constexpr size_t kFrame = 2048;
    std::vector<double> window(kFrame);
    for (size_t i = 0; i < kFrame; ++i)
        window[i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / kFrame);
    double inBand = 0, total = 0;
    std::vector<std::complex<double>> bins(kFrame);
    // A signal shorter than a frame is padded with zeros to one frame. A longer one uses whole
    // frames only, each starting half a frame after the last.
    for (size_t start = 0; start + kFrame <= std::max(x.size(), kFrame); start += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i)
            bins[i] = start + i < x.size() ? x[start + i] * window[i] : 0.0;
        Fft(bins);
        // Starting at bin 1 leaves out the constant offset, which would otherwise count towards
        // the total.
        for (size_t k = 1; k < kFrame / 2; ++k) {
            const double hz = static_cast<double>(k) * sampleRate / kFrame, power = std::norm(bins[k]);
            total += power;
            if (hz >= lowHz && hz <= highHz)
                inBand += power;
        }
        if (start + kFrame >= x.size())
            break;
    }
    return total > 0 ? inBand / total : 0.0;
}

Beat EstimateBeat(std::span<const float> x, int sampleRate, double minPeriod, double maxPeriod)
{
    Beat beat;
    const auto onset = OnsetCurve(x, sampleRate);
    const double zero = Autocorrelation(onset, 0);
    // A silent or perfectly even signal has no variation to compare, and dividing by zero would
    // follow.
    if (onset.empty() || zero <= 0)
        return beat;
    const auto first = static_cast<size_t>(minPeriod * 200.0), last = static_cast<size_t>(maxPeriod * 200.0);
    // Lag 0 is kept out because it would match perfectly. The strict comparison below keeps the
    // shortest of equally strong periods, and a curve with no positive correlation leaves the
    // period at 0.
    for (size_t lag = std::max<size_t>(first, 1); lag <= last && lag < onset.size(); ++lag) {
        const double r = Autocorrelation(onset, lag) / zero;
        if (r > beat.strength) {
            beat.strength = r;
            beat.period = static_cast<double>(lag) / 200.0;
        }
    }
    return beat;
}

double BeatStrengthAt(std::span<const float> x, int sampleRate, double period)
{
    const auto onset = OnsetCurve(x, sampleRate);
    const double zero = Autocorrelation(onset, 0);
    if (onset.empty() || zero <= 0)
        return 0;
    // The hop grid may fall between two lags.
    const auto lag = static_cast<size_t>(period * 200.0);
    // A period of 0.428 s is 85.6 hops, so lags 85 and 86 are both tried and the stronger counts.
    // The result can be negative.
    return std::max(Autocorrelation(onset, lag), Autocorrelation(onset, lag + 1)) / zero;
}

}  // namespace soundgen

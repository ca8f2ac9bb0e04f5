// The game's record classes as the .NET build declares them (names, types
// and member order are the stored format), and a small driver that lets the
// C++ tests check their files against .NET's own BinaryFormatter.
//
//   beatclimb.exe check DIR   read DIR/*.vqx written by the C++ writer and
//                             compare them with the sample records
//   beatclimb.exe write DIR   write the sample records into DIR
//   beatclimb.exe fixtures DIR
//                             write the reference files the C++ reader is
//                             tested against (tests/storage/fixtures/)
//   beatclimb.exe bench FRAMES FLUX SUBLEVELS REPS
//                             time serialising and deserialising a spectrum
//                             and a level of those sizes; prints milliseconds
//
// The sample records repeat tests/storage/support/SampleRecords.cpp value
// for value. Compile into an assembly named beatclimb, so that the library
// name in the files matches the game's.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum PadDirection { Right = 1, Left = 2, Up = 3, Down = 4 }

[Serializable]
public class SpectralFluxInfo {
  public float time;
  public float[] spectralFlux = new float[6];
  public float[] threshold = new float[6];
  public float[] prunedSpectralFlux = new float[6];
  public bool[] isPeak = new bool[6];
  public bool isLevitationTime;
}

[Serializable]
public class Obstacle {
  public float density;
  public float y;
  public int size;
  public bool side;
  public bool build;
  public bool deadly;
  public int subLevel_ID;
  public int id;
  public Obstacle(float y, int size, float density) { this.y = y; this.size = size; this.density = density; build = true; }
}

[Serializable]
public class ScoreObject {
  public float xOffset;
  public float y;
  public bool side;
  public bool vip;
  public ScoreObject(float xOffset, float y, bool side, bool vip) { this.xOffset = xOffset; this.y = y; this.side = side; this.vip = vip; }
}

[Serializable]
public class LaunchPad {
  public PadDirection direction;
  public bool side;
  public bool isOnObstacle;
  public float xOffset;
  public float y;
  public int group_id;
  public int id;
  public int target_id;
  public int subLevel_id;
  public int obstacle_id;
  public float jumpTime;
  public LaunchPad(float x, float y, PadDirection direction, int id, int target_id) {
    xOffset = x; this.y = y; this.direction = direction; this.id = id; this.target_id = target_id;
  }
}

[Serializable]
public class SubLevel {
  public float lowestPoint;
  public float highestPoint;
  public int amountToDelete;
  public bool lastSide;
  public float density;
  public List<Obstacle> loadableObstacles = new List<Obstacle>();
  public List<ScoreObject> loadableScores = new List<ScoreObject>();
  public List<LaunchPad> loadablePads = new List<LaunchPad>();
  public SubLevel(float density) { this.density = density; }
}

[Serializable]
public class LevelData {
  public string easteregg;
  public int levelSize;
  public List<SpectralFluxInfo> spectralFluxSamples = new List<SpectralFluxInfo>();
  public List<SubLevel> subLevels = new List<SubLevel>();
  public int maxCollectableGems;
}

[Serializable]
public class VersionData {
  public float version = 200.0f;
}

[Serializable]
public class LevelScoreData {
  public int distance;
  public LevelScoreData(int distance) { this.distance = distance; }
}

[Serializable]
public class SpectrumData {
  public List<float[]> spectrum;
}

[Serializable]
public class UserData {
  public int gems;
  public int noteGems;
  public int energy;
  public long lastEnergyTime;
  public int residualEnergyTime;
  public float[] themeColor_1;
  public float[] themeColor_2;
  public float[] themeColor_1_fade;
  public float[] themeColor_2_fade;
  public bool[] themesUnlocked;
  public int themeSelected;
  public bool[] charStylesUnlocked;
  public int charStyleSelected;
  public UserData(int gems, int noteGems) {
    themeColor_1 = new float[4]; themeColor_2 = new float[4];
    themeColor_1_fade = new float[4]; themeColor_2_fade = new float[4];
    this.gems = gems; this.noteGems = noteGems;
  }
}

static class Samples {
  public static LevelData Level() {
    var d = new LevelData();
    d.easteregg = "\u00fcnicode egg \u266a";
    d.levelSize = 1234;
    d.maxCollectableGems = 17;
    for (int i = 0; i < 40; ++i) {
      var f = new SpectralFluxInfo();
      f.time = i * 0.125f;
      for (int b = 0; b < 6; ++b) {
        f.spectralFlux[b] = i + b * 0.5f;
        f.threshold[b] = b * 0.25f;
        f.prunedSpectralFlux[b] = i + b * 0.25f;
        f.isPeak[b] = (i + b) % 3 == 0;
      }
      f.isLevitationTime = i % 5 == 0;
      d.spectralFluxSamples.Add(f);
    }
    for (int s = 0; s < 5; ++s) {
      var sub = new SubLevel(1 + s * 0.5f);
      sub.lowestPoint = s;
      sub.highestPoint = s + 0.75f;
      if (s == 4) { sub.lowestPoint = float.MaxValue; sub.highestPoint = -float.MaxValue; }
      sub.amountToDelete = s % 2;
      sub.lastSide = s == 3;
      for (int o = 0; o <= s; ++o) {
        var ob = new Obstacle(o * 1.5f, 1 + o % 3, sub.density);
        ob.side = o % 2 == 1; ob.build = o != 1; ob.deadly = o == 2; ob.subLevel_ID = s; ob.id = o;
        sub.loadableObstacles.Add(ob);
      }
      for (int k = 0; k < s; ++k) sub.loadableScores.Add(new ScoreObject(1 + k * 0.5f, k + 0.25f, k % 2 == 0, k == 1));
      for (int p = 0; p < s; ++p) {
        var pad = new LaunchPad(p, s + p * 0.5f, (PadDirection)((s + p) % 5), p, 0);
        pad.side = p % 2 == 1; pad.isOnObstacle = p % 2 == 0; pad.group_id = s; pad.subLevel_id = s;
        pad.obstacle_id = p % (s + 1); pad.jumpTime = p * 0.125f;
        sub.loadablePads.Add(pad);
      }
      d.subLevels.Add(sub);
    }
    return d;
  }

  public static SpectrumData Spectrum() {
    var d = new SpectrumData();
    d.spectrum = new List<float[]>();
    for (int f = 0; f < 6; ++f) {
      var frame = new float[513];
      for (int k = 0; k < 513; ++k) frame[k] = (f * 513 + k) * 0.001953125f;
      d.spectrum.Add(frame);
    }
    d.spectrum.Add(new float[0]);
    return d;
  }

  public static UserData Profile() {
    var u = new UserData(200, 100);
    u.energy = 20;
    u.lastEnergyTime = -8246483322398880675L;
    u.residualEnergyTime = 2147483647;
    u.themeColor_1 = new float[] { 0.25f, 0.5f, 1f, 1f };
    u.themeColor_2 = new float[] { 1f, 0.375f, 0.5f, 1f };
    u.themeColor_1_fade = new float[] { 0.125f, 0.125f, 0.375f, 1f };
    u.themeColor_2_fade = new float[] { 0.5f, 0f, 0.25f, 0.75f };
    u.themesUnlocked = new bool[] { true, false, false, true, false, false };
    u.themeSelected = 3;
    u.charStylesUnlocked = new bool[] { true, true, false };
    u.charStyleSelected = 1;
    return u;
  }

  public static UserData NewProfile() { return new UserData(25, 0); }

  // name -> the record that file holds
  public static Dictionary<string, object> All() {
    var all = new Dictionary<string, object>();
    all["level.vqx"] = Level();
    all["spectrum.vqx"] = Spectrum();
    all["version.vqx"] = new VersionData();
    all["score.vqx"] = new LevelScoreData(120);
    all["profile.vqx"] = Profile();
    all["profile_new.vqx"] = NewProfile();
    return all;
  }
}

// The reference files of tests/storage/fixtures/. Every list is filled by
// Add, as the game fills them, so its capacity (the length of the array the
// formatter writes, null slots included) and its _version are the runtime's
// own. Changing a value here changes the files and their listings: run
// tests/storage/fixtures/write-fixtures.sh again.
static class ReferenceFiles {
  // A smooth curve in 0..1 rounded to five places, sampled along a row.
  static float Wave(int row, int column) { return (float)Math.Round(0.5 + 0.5 * Math.Sin(0.11 * column + 0.37 * row), 5); }

  public static SpectrumData Spectrum() {
    var d = new SpectrumData();
    d.spectrum = new List<float[]>();
    for (int f = 0; f < 3; ++f) {
      var frame = new float[513];
      for (int k = 0; k < 513; ++k) frame[k] = Wave(f, k) / (k + 1);
      d.spectrum.Add(frame);
    }
    return d;
  }

  static Obstacle Block(float density, float y, int size, bool side, bool build, bool deadly, int subLevel, int id) {
    var o = new Obstacle(y, size, density);
    o.side = side; o.build = build; o.deadly = deadly; o.subLevel_ID = subLevel; o.id = id;
    return o;
  }

  static LaunchPad Pad(int direction, bool side, bool onObstacle, float x, float y, int group, int id, int subLevel,
                       int obstacle, float jumpTime) {
    var p = new LaunchPad(x, y, (PadDirection)direction, id, 0);
    p.side = side; p.isOnObstacle = onObstacle; p.group_id = group; p.subLevel_id = subLevel;
    p.obstacle_id = obstacle; p.jumpTime = jumpTime;
    return p;
  }

  static SubLevel Sub(float lowest, float highest, int amountToDelete, float density) {
    var s = new SubLevel(density);
    s.lowestPoint = lowest; s.highestPoint = highest; s.amountToDelete = amountToDelete;
    return s;
  }

  public static LevelData Level() {
    var d = new LevelData();
    d.levelSize = 42;
    d.maxCollectableGems = 7;
    for (int i = 0; i < 35; ++i) {
      var f = new SpectralFluxInfo();
      f.time = (float)(i * 1024 / 44100.0);
      for (int b = 0; b < 6; ++b) {
        f.spectralFlux[b] = Wave(i, b);
        if (i >= 15 && i <= 20) f.threshold[b] = f.prunedSpectralFlux[b] = f.spectralFlux[b] * 0.5f;
      }
      f.isPeak[1] = i == 17;
      f.isPeak[5] = i == 18;
      f.isLevitationTime = i >= 20 && i <= 25;
      d.spectralFluxSamples.Add(f);
    }
    const float third = 3.66666675f, twoThirds = 7.33333349f, fourThirds = 14.666667f, jump = 0.186046511f;

    var s0 = Sub(11f, 11f, 0, 1f);  // no pads: an empty list
    s0.loadableObstacles.Add(Block(1f, 11f, 2, false, true, false, 0, 0));
    s0.loadableScores.Add(new ScoreObject(3.5f, 12f, false, false));

    var s1 = Sub(5.5f, 11f, 0, 2f);
    s1.loadableObstacles.Add(Block(2f, 5.5f, 3, false, true, true, 1, 0));
    s1.loadableObstacles.Add(Block(2f, 11f, 1, true, true, false, 1, 1));
    s1.loadableScores.Add(new ScoreObject(4.5f, 7.5f, false, false));
    s1.loadableScores.Add(new ScoreObject(2.5f, 13f, true, false));
    s1.loadablePads.Add(Pad(0, false, false, 1f, 2f, 0, 0, 1, 0, jump));
    s1.loadablePads.Add(Pad(0, true, true, 3f, 5.5f, 0, 1, 1, 1, jump));

    var s2 = Sub(third, 11f, 1, 3f);  // three obstacles: one null slot left
    s2.loadableObstacles.Add(Block(3f, third, 1, false, true, false, 2, 0));
    s2.loadableObstacles.Add(Block(3f, twoThirds, 2, true, false, false, 2, 1));
    s2.loadableObstacles.Add(Block(3f, 11f, 3, false, true, false, 2, 2));
    s2.loadableScores.Add(new ScoreObject(2.5f, 6.666667f, false, false));
    s2.loadableScores.Add(new ScoreObject(4.5f, 14f, false, false));
    s2.loadablePads.Add(Pad(0, false, false, 1f, 2f, 0, 2, 2, 0, jump));
    s2.loadablePads.Add(Pad(0, true, true, 3f, 5.5f, 0, 3, 2, 1, 0f));

    var s3 = Sub(twoThirds, fourThirds, 0, 1.5f);
    s3.loadableObstacles.Add(Block(1.5f, twoThirds, 2, false, true, false, 3, 0));
    s3.loadableObstacles.Add(Block(1.5f, fourThirds, 3, true, true, false, 3, 1));
    s3.loadableScores.Add(new ScoreObject(3.5f, 8.833334f, false, true));
    s3.loadableScores.Add(new ScoreObject(4.5f, 16.1666679f, true, false));
    s3.loadablePads.Add(Pad((int)PadDirection.Up, false, false, 2f, 1f, 1, 0, 3, 0, 0f));
    s3.loadablePads.Add(Pad((int)PadDirection.Down, false, false, 0f, 4f, 1, 1, 3, 0, 0f));

    d.subLevels.Add(s0);
    d.subLevels.Add(s1);
    d.subLevels.Add(s2);
    d.subLevels.Add(s3);
    return d;
  }

  public static UserData Profile() {
    var u = new UserData(200, 100);
    u.energy = 20;
    u.lastEnergyTime = -8246483322398880675L;  // bit 63 set
    u.residualEnergyTime = 2147483647;
    u.themeColor_1 = new float[] { 0.2f, 0.6f, 1f, 1f };
    u.themeColor_2 = new float[] { 1f, 0.3f, 0.5f, 1f };
    u.themeColor_1_fade = new float[] { 0.1f, 0.1f, 0.4f, 1f };
    u.themeColor_2_fade = new float[] { 0.5f, 0f, 0.2f, 1f };
    u.themesUnlocked = new bool[] { true, false, false, true, false, false };
    u.charStylesUnlocked = new bool[] { true, true, false, false };
    u.charStyleSelected = 1;
    return u;
  }

  // file name -> the record it holds
  public static Dictionary<string, object> All() {
    var all = new Dictionary<string, object>();
    all["version_data.vqx"] = new VersionData();
    all["level_score.vqx"] = new LevelScoreData(120);
    all["user_data.vqx"] = Profile();
    all["user_data_new.vqx"] = Samples.NewProfile();
    all["spectrum_small.vqx"] = Spectrum();
    all["level_small.vqx"] = Level();
    return all;
  }
}

static class Peer {
  // Every value of a graph as text, fields in declaration order, lists by
  // their items (not their capacity), floats round-trip exact.
  static void Dump(object o, StringBuilder sb) {
    if (o == null) { sb.Append("null"); return; }
    var t = o.GetType();
    if (o is float) { sb.Append(((float)o).ToString("R", CultureInfo.InvariantCulture)); return; }
    if (o is string) { sb.Append('"').Append((string)o).Append('"'); return; }
    if (t.IsPrimitive || t.IsEnum) { sb.Append(Convert.ToString(Convert.ToInt64(o is bool ? ((bool)o ? 1 : 0) : o), CultureInfo.InvariantCulture)); return; }
    if (o is System.Collections.IList) {
      sb.Append(t.Name).Append('[');
      foreach (var item in (System.Collections.IList)o) { Dump(item, sb); sb.Append(','); }
      sb.Append(']');
      return;
    }
    sb.Append(t.Name).Append('{');
    foreach (var f in t.GetFields(BindingFlags.Public | BindingFlags.Instance)) {
      sb.Append(f.Name).Append('=');
      Dump(f.GetValue(o), sb);
      sb.Append(';');
    }
    sb.Append('}');
  }

  static string Text(object o) { var sb = new StringBuilder(); Dump(o, sb); return sb.ToString(); }

  static int Check(string dir) {
    int failures = 0;
    foreach (var entry in Samples.All()) {
      object read;
      try {
        using (var s = File.OpenRead(Path.Combine(dir, entry.Key))) read = new BinaryFormatter().Deserialize(s);
      } catch (Exception e) {
        Console.WriteLine(entry.Key + ": cannot read: " + e.GetType().Name + ": " + e.Message);
        ++failures;
        continue;
      }
      string expected = Text(entry.Value), actual = Text(read);
      if (expected != actual) {
        int at = 0;
        while (at < expected.Length && at < actual.Length && expected[at] == actual[at]) ++at;
        int from = Math.Max(0, at - 60);
        Console.WriteLine(entry.Key + ": differs at " + at + ": expected ..." +
                          expected.Substring(from, Math.Min(120, expected.Length - from)) + " but read ..." +
                          actual.Substring(from, Math.Min(120, actual.Length - from)));
        ++failures;
      }
    }
    Console.WriteLine(failures == 0 ? "ok" : failures + " files differ");
    return failures == 0 ? 0 : 1;
  }

  static int Write(string dir, Dictionary<string, object> records) {
    foreach (var entry in records) {
      using (var s = File.Create(Path.Combine(dir, entry.Key))) new BinaryFormatter().Serialize(s, entry.Value);
    }
    return 0;
  }

  // The sizes of a four-minute song: FRAMES spectrum frames, FLUX beat
  // records, SUBLEVELS sub-levels with 4 obstacles, 4 gems and 3 pads each.
  static int Bench(int frames, int flux, int subLevels, int reps) {
    var spectrum = new SpectrumData();
    spectrum.spectrum = new List<float[]>();
    for (int f = 0; f < frames; ++f) {
      var frame = new float[513];
      for (int k = 0; k < 513; ++k) frame[k] = (f + k) * 0.001f;
      spectrum.spectrum.Add(frame);
    }
    var level = new LevelData();
    level.levelSize = 2520;
    for (int i = 0; i < flux; ++i) {
      var f = new SpectralFluxInfo();
      f.time = i * 0.0232f;
      for (int b = 0; b < 6; ++b) { f.spectralFlux[b] = i * 0.5f + b; f.isPeak[b] = (i + b) % 7 == 0; }
      level.spectralFluxSamples.Add(f);
    }
    for (int s = 0; s < subLevels; ++s) {
      var sub = new SubLevel(2f);
      for (int o = 0; o < 4; ++o) sub.loadableObstacles.Add(new Obstacle(o * 2.5f, 1 + o % 3, 2f));
      for (int k = 0; k < 4; ++k) sub.loadableScores.Add(new ScoreObject(2f, k * 2.5f, k % 2 == 0, false));
      for (int p = 0; p < 3; ++p) sub.loadablePads.Add(new LaunchPad(1f, p * 3f, (PadDirection)(p % 5), p, 0));
      level.subLevels.Add(sub);
    }
    Time("spectrum", spectrum, reps);
    Time("level", level, reps);
    return 0;
  }

  static void Time(string name, object graph, int reps) {
    var bf = new BinaryFormatter();
    byte[] bytes;
    using (var warm = new MemoryStream()) { bf.Serialize(warm, graph); bytes = warm.ToArray(); }
    using (var warm = new MemoryStream(bytes)) bf.Deserialize(warm);
    var watch = Stopwatch.StartNew();
    for (int r = 0; r < reps; ++r) using (var s = new MemoryStream()) bf.Serialize(s, graph);
    double write = watch.Elapsed.TotalMilliseconds / reps;
    watch.Restart();
    for (int r = 0; r < reps; ++r) using (var s = new MemoryStream(bytes)) bf.Deserialize(s);
    double read = watch.Elapsed.TotalMilliseconds / reps;
    Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "{0} bytes={1} serialize_ms={2:F2} deserialize_ms={3:F2}",
                                    name, bytes.Length, write, read));
  }

  static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "check") return Check(args[1]);
    if (args.Length == 2 && args[0] == "write") return Write(args[1], Samples.All());
    if (args.Length == 2 && args[0] == "fixtures") return Write(args[1], ReferenceFiles.All());
    if (args.Length == 5 && args[0] == "bench") {
      return Bench(int.Parse(args[1]), int.Parse(args[2]), int.Parse(args[3]), int.Parse(args[4]));
    }
    Console.Error.WriteLine("usage: beatclimb.exe check DIR | write DIR | fixtures DIR | bench FRAMES FLUX SUBLEVELS REPS");
    return 2;
  }
}

// A host without analytics: the class is there, its methods are not.
package org.vistakit.lib;

public class VistakitGoogleAnalytics {
}
